#pragma once
// The keys of the play controls: each presses the first button on screen (shown, answering,
// and not covered by another screen) whose object has one of the names listed. A name that
// starts with '*' matches the end of an object's name, so one key serves the placement panel
// of barricades, turrets and mines alike. The painter shows the key on the button it presses.
//
// A gamepad's buttons sit in the same table, by the names SDL gives them ("x", "rightshoulder").
// The table starts as the defaults below and nightsiege.toml's [keys] and [gamepad] may change
// any action's key or button (BindingSettings checks the names and installs the result).
#include "platform/input/KeyCode.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class Button;
class Selectable;
class World;

struct KeyBinding {
    std::string_view action;  // its name in the settings' [keys] and [gamepad] tables
    KeyCode key;
    std::string pad;          // the gamepad button, as SDL names it; "" for none
    std::vector<std::string_view> buttons;  // object names, in preference order; "*Suffix" matches the end
    std::string_view what;                  // what the key does, for the README and --help
};

class KeyBindings {
public:
    // The table the front end plays with.
    static std::span<const KeyBinding> Table();
    static const std::vector<KeyBinding>& Defaults();
    // Plays with `table` from now on (the defaults with the settings' changes).
    static void Install(std::vector<KeyBinding> table);

    // The button the key would press now, or nullptr.
    static Button* Target(const World& world, KeyCode key);
    // The button a gamepad button would press now, or nullptr.
    static Button* PadTarget(const World& world, std::string_view pad);
    // The key that presses a button of this name, or None.
    static KeyCode KeyFor(std::string_view objectName);
    // The gamepad button that presses a button of this name, or "".
    static std::string PadFor(std::string_view objectName);
    // Whether a button can be reached by a player now: shown, interactable, and what a pointer
    // at its centre would hit is the button itself or a part of it.
    static bool Reachable(const World& world, const Selectable& control);
    // A greyed-out control a player can see, which answers a press by saying why it is greyed
    // (another receiver of taps sits on its object): keys and the gamepad reach it as a tap does.
    static bool SaysWhy(const World& world, const Selectable& control);
    // Whether another receiver of taps on the control's object answers while it is greyed.
    static bool AnswersWhenGreyed(const Selectable& control);
    // The greyed button that says why, which the key would press if it answered, or nullptr.
    static Button* GreyedTarget(const World& world, KeyCode key);
    static Button* GreyedPadTarget(const World& world, std::string_view pad);
    // Shown, and what a pointer at its centre would hit is the control itself or a part of it.
    static bool Uncovered(const World& world, const Selectable& control);

    static bool Matches(std::string_view pattern, std::string_view name);
};
