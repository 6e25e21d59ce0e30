#pragma once
// The names of keys as input files, the key caps on buttons and the README write them:
// "A".."Z", "0".."9", "F1".."F12", "Space", "Enter", "Esc", "Backspace", "Tab", "Up", "Down",
// "Left", "Right", "LeftShift", "RightShift", "LeftCtrl", "RightCtrl".
#include "platform/input/KeyCode.h"

#include <optional>
#include <string>
#include <string_view>

class KeyNames {
public:
    static std::string Name(KeyCode key);  // "" for None
    // Case-insensitive; "Return" and "Escape" are accepted too. Nullopt for an unknown name.
    static std::optional<KeyCode> Parse(std::string_view name);
};
