/*
 * Changes one value in TOML text by proposing edits and letting a second parse judge them. Set
 * splits the key, parses the document and the literal, and builds in memory the table the result
 * must equal. Candidates then splices the literal into the raw text using the parser's source
 * positions, and the first candidate that parses back equal to the expected table is returned.
 * Because of that check, a badly placed edit leads to a refusal, not a changed meaning. The
 * remaining functions spell values as literals for Set.
 */
#include "platform/store/TomlEdit.h"

#include <toml++/toml.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

// Empty pieces are kept: "a..b" gives "a", "", "b", and an empty key gives one empty piece. The
// result thus has at least one element, and Set can refuse the bad ones.
std::vector<std::string> Parts(std::string_view key) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t dot = key.find('.'); ; dot = key.find('.', from)) {
        parts.emplace_back(key.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from));
        if (dot == std::string_view::npos) return parts;
        from = dot + 1;
    }
}

// A count below the size leaves off the tail: display, palette with count 1 gives "display". Count
// 0 gives "", which stands for the root table.
std::string Join(const std::vector<std::string>& parts, size_t count) {
    std::string joined;
    for (size_t i = 0; i < count; ++i) joined += (i ? "." : "") + parts[i];
    return joined;
}

// The byte where a line starts (1-based lines; past the end: the text's size).
size_t LineStart(std::string_view text, size_t line) {
    size_t at = 0;
    for (size_t l = 1; l < line && at < text.size(); ++l) {
        const size_t newline = text.find('\n', at);
        if (newline == std::string_view::npos) return text.size();
        at = newline + 1;
    }
    return at;
}

// The byte of a position the parser gave: its columns count code points, not bytes.
size_t Offset(std::string_view text, const toml::source_position& pos) {
    size_t at = LineStart(text, pos.line);
    // In "é = 1" the "=" is at column 3 and byte 3: the first step skips both bytes of é, the
    // second the space.
    for (size_t column = 1; column < pos.column && at < text.size(); ++column) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return at;
}

std::optional<toml::table> Parse(std::string_view text, std::string* why) {
    try {
        return toml::parse(text);
    } catch (const toml::parse_error& error) {
        if (why) *why = "not TOML at line " + std::to_string(error.source().begin.line) + ": " + std::string(error.description());
        return std::nullopt;
    }
}

// `doc` with the value at parts set, the tables on the way made where absent.
toml::table Expected(toml::table doc, const std::vector<std::string>& parts, const toml::node& value) {
    // doc is a by-value copy, so the caller's table stays unchanged for building the candidates.
    toml::table* at = &doc;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        toml::node* next = at->get(parts[i]);
        if (!next) next = &at->insert_or_assign(parts[i], toml::table{}).first->second;
        at = next->as_table();
        if (!at) return doc;  // a value stands on the way: no edit can match, the check refuses
    }
    at->insert_or_assign(parts.back(), value);
    return doc;
}

// Where a line for a new key of `table` goes: after its header and its own values.
size_t InsertionLine(const toml::table& table) {
    size_t line = table.source().begin.line;
    for (auto&& [name, node] : table)
        if (!node.is_table() && node.source().end.line > 0) line = std::max<size_t>(line, node.source().end.line);
    return line;
}

// Without the final newline, an added line would run into the file's last one.
std::string WithLineEnd(std::string text) {
    if (!text.empty() && text.back() != '\n') text += '\n';
    return text;
}

// The ways the key can be written in, most in keeping with the file first.
std::vector<std::string> Candidates(std::string_view text, const toml::table& doc, const std::vector<std::string>& parts,
                                    std::string_view literal) {
    const std::string name = parts.back();
    const std::string section = Join(parts, parts.size() - 1);
    std::vector<std::string> candidates;
    if (const toml::node* old = doc.at_path(Join(parts, parts.size())).node(); old && !old->is_table()) {
        std::string edited(text);
        const size_t from = Offset(text, old->source().begin), to = Offset(text, old->source().end);
        edited.replace(from, to - from, literal);
        candidates.push_back(std::move(edited));
        return candidates;
    }
    const toml::table* table = section.empty() ? &doc : doc.at_path(section).as_table();
    if (table && !table->is_inline()) {
        std::string edited = WithLineEnd(std::string(text));
        // A root key goes at the very top, because below any header it would belong to that table.
        const size_t at = section.empty() ? 0 : LineStart(edited, InsertionLine(*table) + 1);
        edited.insert(at, name + " = " + std::string(literal) + "\n");
        candidates.push_back(std::move(edited));
    }
    // Serves a missing table, or one only implied: with just [a.b] present, a key of a can follow
    // a new [a] at the end. If [a] already has a header, the repeated one fails to parse and the
    // candidate is dropped.
    if (!section.empty()) {
        std::string appended = WithLineEnd(std::string(text));
        if (!appended.empty()) appended += '\n';
        candidates.push_back(appended + "[" + section + "]\n" + name + " = " + std::string(literal) + "\n");
    }
    return candidates;
}

}  // namespace

std::optional<std::string> TomlEdit::Set(std::string_view text, std::string_view key, std::string_view literal,
                                         std::string* why) {
    auto fail = [why](std::string reason) -> std::optional<std::string> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    const std::vector<std::string> parts = Parts(key);
    if (std::any_of(parts.begin(), parts.end(), [](const std::string& p) { return p.empty(); }))
        return fail("\"" + std::string(key) + "\" is no dotted key");
    const std::optional<toml::table> doc = Parse(text, why);
    if (!doc) return std::nullopt;
    const std::optional<toml::table> value = Parse("v = " + std::string(literal), nullptr);
    // The size check stops a literal that brings in more keys, such as "1" followed by a line "w =
    // 2".
    if (!value || !value->get("v") || value->size() != 1) return fail("\"" + std::string(literal) + "\" is no TOML value");
    if (const toml::node* old = doc->at_path(key).node(); old && old->is_table())
        return fail("\"" + std::string(key) + "\" is a table");
    const toml::table expected = Expected(*doc, parts, *value->get("v"));
    for (std::string& candidate : Candidates(text, *doc, parts, literal)) {
        const std::optional<toml::table> reread = Parse(candidate, nullptr);
        // Tables compare by keys and values, not by layout.
        if (reread && *reread == expected) return std::move(candidate);
    }
    return fail("\"" + std::string(key) + "\" cannot be added without reshaping the file (it is inside an inline table?)");
}

std::string TomlEdit::Text(std::string_view text) {
    // The cast keeps UTF-8 bytes from 0x80 up out of the control range where char is signed.
    const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
        return c == '"' || c == '\\' || (static_cast<unsigned char>(c) < 0x20) || c == 0x7f;
    });
    if (plain) return "\"" + std::string(text) + "\"";
    std::ostringstream spelled;
    spelled << toml::value<std::string>(std::string(text));
    return spelled.str();
}

std::string TomlEdit::Flag(bool flag) { return flag ? "true" : "false"; }

std::string TomlEdit::Whole(std::int64_t whole) { return std::to_string(whole); }

std::string TomlEdit::Number(double number) {
    std::ostringstream spelled;
    // The library's printer keeps a whole double a float: 1 is written "1.0", not the integer "1".
    spelled << toml::value<double>(number);
    return spelled.str();
}
