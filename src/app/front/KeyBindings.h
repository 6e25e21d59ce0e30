#pragma once
// The keys of the play controls: each presses the first button on screen (shown, answering,
// and not covered by another screen) whose object has one of the names listed. A name that
// starts with '*' matches the end of an object's name, so one key serves the placement panel
// of barricades, turrets and mines alike. The painter shows the key on the button it presses.
//
// A gamepad adds its buttons to the same table (a button press is a key press here).
#include "platform/input/KeyCode.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class Button;
class Selectable;
class World;

struct KeyBinding {
    KeyCode key;
    std::vector<std::string_view> buttons;  // object names, in preference order; "*Suffix" matches the end
    std::string_view what;                  // what the key does, for the README and --help
};

class KeyBindings {
public:
    // The table the front end plays with.
    static std::span<const KeyBinding> Table();

    // The button the key would press now, or nullptr.
    static Button* Target(const World& world, KeyCode key);
    // The key that presses a button of this name, or None.
    static KeyCode KeyFor(std::string_view objectName);
    // Whether a button can be reached by a player now: shown, interactable, and what a pointer
    // at its centre would hit is the button itself or a part of it.
    static bool Reachable(const World& world, const Selectable& control);

    static bool Matches(std::string_view pattern, std::string_view name);
};
