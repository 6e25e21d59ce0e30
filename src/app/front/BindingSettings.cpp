/*
 * Turns the key and gamepad names from the settings into the game's table of bindings. Building
 * starts from the default table and lays the key settings and then the gamepad settings over it,
 * looking names up through SDL. The first bad entry stops the build with a message that names
 * where the entry came from and what would be accepted. The table is installed only after a
 * complete build, so a bad setting leaves the bindings in force as they were.
 */
#include "app/front/BindingSettings.h"

#include "app/front/KeyNames.h"
#include "hud/FPSDisplay.h"
#include "platform/store/Settings.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace {

// The keys the window reports, by SDL's scancode (the key's place, whatever the layout).
std::vector<std::pair<SDL_Scancode, KeyCode>> KeyTable() {
    std::vector<std::pair<SDL_Scancode, KeyCode>> table;
    // Letters and function keys are paired by counting up from the first, which relies on both
    // enums listing them without gaps and in the same order.
    for (int i = 0; i < 26; ++i)
        table.emplace_back(static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i));
    // SDL counts the digits 1..9 then 0.
    for (int i = 0; i < 9; ++i)
        table.emplace_back(static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i),
                           static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + i));
    // Paired by hand: in SDL the 0 follows the 9, so letting the loop above run one further would
    // give it the code after Alpha9, not Alpha0.
    table.emplace_back(SDL_SCANCODE_0, KeyCode::Alpha0);
    for (int i = 0; i < 12; ++i)
        table.emplace_back(static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i), static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i));
    table.insert(table.end(), {{SDL_SCANCODE_SPACE, KeyCode::Space},
                               {SDL_SCANCODE_RETURN, KeyCode::Return},
                               {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
                               {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
                               {SDL_SCANCODE_TAB, KeyCode::Tab},
                               {SDL_SCANCODE_UP, KeyCode::UpArrow},
                               {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
                               {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
                               {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
                               {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
                               {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
                               {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
                               {SDL_SCANCODE_RCTRL, KeyCode::RightControl}});
    return table;
}

// Built from the same table the lookup uses, so each name offered in an error message is one that
// Key can map. The result reads "A", "B", "C" and so on, each name in quotes.
std::string KeyNameList() {
    std::string out;
    for (const auto& [scancode, key] : KeyTable()) out += (out.empty() ? "\"" : ", \"") + std::string(SDL_GetScancodeName(scancode)) + "\"";
    return out;
}

std::string PadNameList() {
    std::string out;
    // SDL returns null for a button it has no name for; the test keeps that null out of
    // std::string, which must not be built from one.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b)))
            out += (out.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    return out;
}

std::string ActionList(const std::vector<KeyBinding>& table) {
    std::string out;
    for (const KeyBinding& b : table) out += (out.empty() ? "" : ", ") + std::string(b.action);
    return out;
}

// With [debug] fps on, the frame-rate readout's speed keys change the time scale whatever
// else they do; a play action on one of them would speed the game up at every press.
bool TakenBySpeedKeys(const Settings& settings, KeyCode key) {
    return settings.debugFps && (key == FPSDisplay::kFasterKey || key == FPSDisplay::kNormalSpeedKey);
}

// The pointer goes into the caller's vector and holds only while that vector does not grow or
// move. Build changes entries in place and adds none, so it may write through it.
KeyBinding* Find(std::vector<KeyBinding>& table, std::string_view action) {
    auto it = std::find_if(table.begin(), table.end(), [action](const KeyBinding& b) { return b.action == action; });
    return it == table.end() ? nullptr : &*it;
}

}  // namespace

std::optional<KeyCode> BindingSettings::Key(std::string_view sdlName) {
    // A string_view need not end in a zero byte, which SDL's C function needs, hence the copy into
    // a std::string.
    const SDL_Scancode scancode = SDL_GetScancodeFromName(std::string(sdlName).c_str());
    if (scancode == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    // The keypad's Enter has no row in the table, so without this line its name would be refused.
    if (scancode == SDL_SCANCODE_KP_ENTER) return KeyCode::Return;  // the window treats both Enters alike
    for (const auto& [code, key] : KeyTable())
        if (code == scancode) return key;
    // Reached for a key SDL knows but the table lacks, such as Insert; the caller reports it like
    // an unknown name.
    return std::nullopt;
}

std::optional<std::string> BindingSettings::PadButton(std::string_view sdlName) {
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(std::string(sdlName).c_str());
    if (b == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
    // Going from name to button and back stores SDL's own spelling of the name, whatever form the
    // setting used.
    return std::string(SDL_GameControllerGetStringForButton(b));
}

// Actions without a setting keep their defaults, and when an action is set twice the later entry
// wins. On failure `error` is filled and the half-changed table is dropped; on success `error` is
// left untouched.
std::optional<std::vector<KeyBinding>> BindingSettings::Build(const Settings& settings, std::string& error) {
    std::vector<KeyBinding> table = KeyBindings::Defaults();
    for (const BindingSetting& s : settings.keyBindings) {
        KeyBinding* b = Find(table, s.action);
        // The comma operator assigns the message first and then returns nullopt, so both happen in
        // one statement. The other error returns work the same way.
        if (!b) return error = s.origin + ": no action \"" + s.action + "\" in [keys]; the actions are " + ActionList(table), std::nullopt;
        if (s.name.empty()) {
            // An empty name unbinds the action's key on purpose, so it must be caught before the
            // lookup, where it would count as an unknown key. The action's gamepad button stays.
            b->key = KeyCode::None;
            continue;
        }
        std::optional<KeyCode> key = Key(s.name);
        if (!key)
            return error = s.origin + ": unknown key name \"" + s.name + "\" for " + s.action + "; the key names are " + KeyNameList(),
                   std::nullopt;
        // Tested after the lookup, on the key code, so it does not matter how the setting spelled
        // the key. With the readout off, the same key is accepted.
        if (TakenBySpeedKeys(settings, *key))
            return error = s.origin + ": key \"" + s.name + "\" for " + s.action +
                           " is one of the frame-rate readout's speed keys (" + KeyNames::Name(FPSDisplay::kFasterKey) +
                           " faster, " + KeyNames::Name(FPSDisplay::kNormalSpeedKey) +
                           " normal speed) while [debug] fps is on; choose another key",
                   std::nullopt;
        b->key = *key;
    }
    // Works on the table the key settings have already changed, but touches only the button, so
    // one action can have both its key and its button replaced.
    for (const BindingSetting& s : settings.padBindings) {
        KeyBinding* b = Find(table, s.action);
        if (!b)
            return error = s.origin + ": no action \"" + s.action + "\" in [gamepad]; the actions are " + ActionList(table),
                   std::nullopt;
        if (s.name.empty()) {
            b->pad.clear();
            continue;
        }
        std::optional<std::string> pad = PadButton(s.name);
        if (!pad)
            return error = s.origin + ": unknown gamepad button \"" + s.name + "\" for " + s.action +
                           "; the button names are " + PadNameList(),
                   std::nullopt;
        b->pad = *pad;
    }
    return table;
}

// Returns false with `error` filled when a setting is bad, and then installs nothing.
bool BindingSettings::Install(const Settings& settings, std::string& error) {
    std::optional<std::vector<KeyBinding>> table = Build(settings, error);
    if (!table) return false;
    KeyBindings::Install(std::move(*table));
    return true;
}
