/*
 * Turns key codes into text and text back into key codes. Letters, digits and function keys are
 * worked out by their distance from the first key of their run, so both directions rely on KeyCode
 * numbering A to Z, 0 to 9 and F1 to F12 without gaps. The other keys go through one table that
 * both directions search from the front.
 */
#include "app/front/KeyNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace {

// The order counts: Name takes the first entry for a code, so Return is written Enter, and the
// later spellings serve Parse alone. The size must equal the number of entries, since a larger one
// adds blank pairs whose empty text would match an empty name.
constexpr std::array<std::pair<KeyCode, std::string_view>, 19> kNamed{{
    {KeyCode::Space, "Space"},         {KeyCode::Return, "Enter"},         {KeyCode::Escape, "Esc"},
    {KeyCode::Backspace, "Backspace"}, {KeyCode::Tab, "Tab"},              {KeyCode::UpArrow, "Up"},
    {KeyCode::DownArrow, "Down"},      {KeyCode::LeftArrow, "Left"},       {KeyCode::RightArrow, "Right"},
    {KeyCode::LeftShift, "LeftShift"}, {KeyCode::RightShift, "RightShift"}, {KeyCode::LeftControl, "LeftCtrl"},
    {KeyCode::RightControl, "RightCtrl"}, {KeyCode::Return, "Return"},     {KeyCode::Escape, "Escape"},
    {KeyCode::UpArrow, "UpArrow"},     {KeyCode::DownArrow, "DownArrow"},  {KeyCode::LeftArrow, "LeftArrow"},
    {KeyCode::RightArrow, "RightArrow"},
}};

int Offset(KeyCode key, KeyCode first) { return static_cast<int>(key) - static_cast<int>(first); }

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string KeyNames::Name(KeyCode key) {
    if (key >= KeyCode::A && key <= KeyCode::Z) return std::string(1, static_cast<char>('A' + Offset(key, KeyCode::A)));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
        return std::string(1, static_cast<char>('0' + Offset(key, KeyCode::Alpha0)));
    if (key >= KeyCode::F1 && key <= KeyCode::F12) return "F" + std::to_string(Offset(key, KeyCode::F1) + 1);
    for (const auto& [code, name] : kNamed)
        if (code == key) return std::string(name);
    return "";
}

std::optional<KeyCode> KeyNames::Parse(std::string_view name) {
    if (name.size() == 1) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    }
    // Two or more characters starting with F are settled here and never reach the table. F10 goes
    // 1, then 10; stopping above 12 also keeps a long run of digits from overflowing n.
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        int n = 0;
        for (char c : name.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
            n = n * 10 + (c - '0');
            if (n > 12) return std::nullopt;
        }
        if (n >= 1) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
        return std::nullopt;
    }
    for (const auto& [code, text] : kNamed)
        if (SameText(text, name)) return code;
    return std::nullopt;
}
