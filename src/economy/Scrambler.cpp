/*
 * Turns text into its stored form and back. Encrypting widens UTF-8 to UTF-16 units, XORs each
 * with the key, narrows the result to UTF-8 and writes that as Base64. Decrypting undoes the
 * Base64 and then runs the very same three steps, since a second XOR with the same key restores
 * the unit. Only broken Base64 makes decryption fail: malformed text becomes replacement
 * characters, and a wrong key yields wrong text without an error.
 */
#include "economy/Scrambler.h"

#include <array>

#include "platform/store/Settings.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Appends one code point as UTF-16; above U+FFFF it becomes a surrogate pair holding ten bits in
// each half. U+1F600 leaves 0xF600, whose parts 0x3D and 0x200 give 0xD83D 0xDE00.
void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

// The bytes a lead byte needs after it and the range its first follower must lie in; need 0 marks
// a byte that cannot start a sequence. The narrowed ranges exclude overlong forms, surrogates and
// code points above U+10FFFF.
struct LeadByte {
    int need = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t bits = 0;
};

LeadByte Classify(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF) return {1, 0x80, 0xBF, static_cast<char32_t>(b & 0x1F)};
    if (b == 0xE0) return {2, 0xA0, 0xBF, static_cast<char32_t>(b & 0x0F)};
    if (b == 0xED) return {2, 0x80, 0x9F, static_cast<char32_t>(b & 0x0F)};
    if (b >= 0xE1 && b <= 0xEF) return {2, 0x80, 0xBF, static_cast<char32_t>(b & 0x0F)};
    if (b == 0xF0) return {3, 0x90, 0xBF, static_cast<char32_t>(b & 0x07)};
    if (b == 0xF4) return {3, 0x80, 0x8F, static_cast<char32_t>(b & 0x07)};
    if (b >= 0xF1 && b <= 0xF3) return {3, 0x80, 0xBF, static_cast<char32_t>(b & 0x07)};
    // Stray followers 0x80 to 0xBF, the overlong leads 0xC0 and 0xC1, and 0xF5 and up end here
    // with need 0.
    return {};
}

// Each maximal ill-formed subpart becomes one U+FFFD, as the Unicode standard recommends.
std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i++]);
        if (b < 0x80) {
            out.push_back(b);
            continue;
        }
        LeadByte lead = Classify(b);
        char32_t cp = lead.bits;
        bool complete = lead.need > 0;
        for (int k = 0; k < lead.need; ++k) {
            const auto next = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
            if (i >= text.size() || next < lead.low || next > lead.high) {
                // The offending byte is not consumed, so it is read again as a possible start: E2
                // 82 41 gives U+FFFD and then 'A'.
                complete = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
            ++i;
            // Only the first follower has a narrowed range; the later ones may be any continuation
            // byte.
            lead.low = 0x80;
            lead.high = 0xBF;
        }
        AppendUtf16(out, complete ? cp : kReplacement);
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// A surrogate without its partner cannot be written as UTF-8; it becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (IsHighSurrogate(u) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

// A one-byte key changes only the low byte of a unit, so surrogates stay surrogates of the same
// kind and other units never turn into one; pairs therefore survive the trip through UTF-8.
std::u16string XorUnits(std::u16string units, uint8_t key) {
    for (char16_t& u : units) u = static_cast<char16_t>(u ^ key);
    return units;
}

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t k = 0; k < 3; ++k)
            group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // A last group of n bytes gives n + 1 symbols and '=' for the rest; the absent bytes count
        // as zero bits. The single byte 'j' (0x6A) becomes "ag==".
        for (size_t k = 0; k < 4; ++k)
            out.push_back(k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=');
    }
    return out;
}

constexpr std::array<int8_t, 256> DecodeTable() {
    std::array<int8_t, 256> table{};
    // -1 marks characters outside the alphabet, as 0 is the value of 'A'.
    for (auto& v : table) v = -1;
    for (size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}

bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::optional<std::string> Base64Decode(std::string_view text) {
    static constexpr std::array<int8_t, 256> table = DecodeTable();
    std::string symbols;
    symbols.reserve(text.size());
    for (char c : text)
        if (!IsAsciiSpace(c)) symbols.push_back(c);
    // Empty or all-space text passes here and decodes to an empty string, not to a failure.
    if (symbols.size() % 4 != 0) return std::nullopt;
    const size_t padding = symbols.ends_with("==") ? 2 : (symbols.ends_with('=') ? 1 : 0);
    std::string bytes;
    bytes.reserve(symbols.size() / 4 * 3);
    uint32_t group = 0;
    for (size_t i = 0; i < symbols.size() - padding; ++i) {
        const int8_t value = table[static_cast<unsigned char>(symbols[i])];
        if (value < 0) return std::nullopt;  // also a '=' before the end
        group = (group << 6) | static_cast<uint32_t>(value);
        if (i % 4 == 3) {
            bytes.push_back(static_cast<char>(group >> 16));
            bytes.push_back(static_cast<char>(group >> 8));
            bytes.push_back(static_cast<char>(group));
            group = 0;
        }
    }
    // Two symbols leave 12 bits, of which the low 4 are filler: "ag" is 26 and 32, together 1696,
    // and 1696 >> 4 gives 106, again 'j'.
    if (padding == 2) bytes.push_back(static_cast<char>(group >> 4));
    // Three symbols leave 18 bits: two bytes and 2 filler bits.
    if (padding == 1) {
        bytes.push_back(static_cast<char>(group >> 10));
        bytes.push_back(static_cast<char>(group >> 2));
    }
    return bytes;
}

}  // namespace

// Only the low 8 bits of the setting count, so 256 would act as 0.
uint8_t Scrambler::CurrentKey() { return static_cast<uint8_t>(Settings::Current().scrambleKey & 0xFF); }

std::string Scrambler::Encrypt(std::string_view plain, uint8_t key) {
    return Base64Encode(Utf16ToUtf8(XorUnits(Utf8ToUtf16(plain), key)));
}

std::optional<std::string> Scrambler::Decrypt(std::string_view encrypted, uint8_t key) {
    std::optional<std::string> bytes = Base64Decode(encrypted);
    if (!bytes) return std::nullopt;
    return Utf16ToUtf8(XorUnits(Utf8ToUtf16(*bytes), key));
}
