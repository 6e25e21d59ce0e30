#pragma once
// The bindings the game plays with: the defaults of KeyBindings with nightsiege.toml's [keys]
// and [gamepad] lines applied, each name checked against the names SDL gives keys ("Space",
// "H", "Left Shift") and gamepad buttons ("x", "rightshoulder"). A wrong action or name is
// refused with the file and line it came from and the names that would do.
//
//   std::string error;
//   if (!BindingSettings::Install(Settings::Current(), error)) { err << error; return 2; }
#include "app/front/KeyBindings.h"

#include <optional>
#include <string>
#include <vector>

struct Settings;

class BindingSettings {
public:
    static std::optional<std::vector<KeyBinding>> Build(const Settings& settings, std::string& error);
    // Build, then KeyBindings::Install.
    static bool Install(const Settings& settings, std::string& error);

    // The play key of a key name as SDL spells it (any case), or nullopt when the game has none.
    static std::optional<KeyCode> Key(std::string_view sdlName);
    // The canonical name of a gamepad button as SDL spells it, or nullopt.
    static std::optional<std::string> PadButton(std::string_view sdlName);
};
