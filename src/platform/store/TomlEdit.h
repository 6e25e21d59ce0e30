#pragma once
// One value of a TOML document changed in its text, so everything else a person wrote there
// (comments, blank lines, order, spelling of the other values) stays as it was: the value is
// replaced where it stands, or a line is added to its table, or the table is added at the end.
// The result is read back and must hold exactly the old document with that one value changed,
// or nothing is returned: an edit never breaks or reshapes a file.
//
//   std::string why;
//   std::optional<std::string> edited = TomlEdit::Set(text, "display.palette", TomlEdit::Text("colour-blind"), &why);
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TomlEdit {
public:
    // `text` with the value at the dotted `key` (plain names: "display.palette") set to the
    // TOML `literal` ("true", "\"colour-blind\"", "0.25"). nullopt with why set when text is
    // not TOML, the literal is not a value, the key names a table, or the key cannot be placed
    // without reshaping the document (inside an inline table).
    static std::optional<std::string> Set(std::string_view text, std::string_view key, std::string_view literal,
                                          std::string* why);

    // The TOML spelling of a value.
    static std::string Text(std::string_view text);
    static std::string Flag(bool flag);
    static std::string Whole(std::int64_t whole);
    static std::string Number(double number);
};
