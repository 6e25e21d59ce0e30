/*
 * Gathers the scrambled preferences and the save file's content into one Saved, then tests whether
 * a single key turns all of it back into something the game could have written. Refusal drives the
 * check: it calls DecodesAll with the given key first, and searches other keys only when that
 * fails. Before the search it drops each item that no key decodes, so damage cannot hide a changed
 * key. The store and the file are only read.
 */
#include "economy/ScrambleKeyCheck.h"

#include <vector>

#include "economy/EncryptedPlayerPrefs.h"
#include "economy/SaveManager.h"
#include "economy/Scrambler.h"
#include "platform/store/Files.h"

struct ScrambleKeyCheck::Saved {
    struct Value {
        std::string key;
        std::string stored;
        // Chooses the test the decoded text must pass in DecodesAll: IsWrittenNumber when true,
        // IsWrittenText otherwise.
        bool number = false;
    };
    std::vector<Value> values;
    std::optional<std::string> saveFile;  // its content, when there is one with any
};

namespace {

// What SetInt writes: a decimal 32-bit integer without sign, spaces or leading zeros but "-".
bool IsWrittenNumber(const std::string& text) {
    const size_t digits = text.starts_with('-') ? 1 : 0;
    // Refuses empty text, a lone "-" and leading zeros. Strictness here exposes wrong keys: "14"
    // saved with key 90 and read with 91 has the lowest bit of each character flipped and gives
    // "05", which is refused, while "0" alone passes.
    if (text.size() == digits || (text[digits] == '0' && text.size() > digits + 1)) return false;
    if (text.find_first_not_of("0123456789", digits) != std::string::npos) return false;
    // "-0" gets past the leading-zero test because its size 2 is not above digits + 1 = 2, so it
    // is refused by name.
    return EncryptedPlayerPrefs::ParseInt(text).has_value() && !(digits && text == "-0");
}

// What SetString writes: text the game made, without control characters or replaced bytes.
bool IsWrittenText(const std::string& text) {
    // The bytes are read as unsigned because, where char is signed, bytes of non-ASCII letters
    // would be negative and count as control characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    // These three bytes are U+FFFD in UTF-8, which Decrypt puts in place of malformed sequences.
    return text.find("\xEF\xBF\xBD") == std::string::npos;
}

}  // namespace

// Stops at the first item that fails and names it in firstFailure, which may be null and is left
// alone on success. An empty Saved passes with every key.
bool ScrambleKeyCheck::DecodesAll(const Saved& saved, uint8_t key, std::string* firstFailure) {
    for (const Saved::Value& v : saved.values) {
        const std::optional<std::string> plain = Scrambler::Decrypt(v.stored, key);
        if (plain && (v.number ? IsWrittenNumber(*plain) : IsWrittenText(*plain))) continue;
        if (firstFailure) *firstFailure = "\"" + v.key + "\"";
        return false;
    }
    if (!saved.saveFile) return true;
    const std::optional<std::string> json = Scrambler::Decrypt(*saved.saveFile, key);
    if (json && SaveManager::FromJson(*json)) return true;
    if (firstFailure) *firstFailure = std::string(SaveManager::kFileName);
    return false;
}

std::optional<std::string> ScrambleKeyCheck::Refusal(const PreferenceStore& store,
                                                     const std::filesystem::path& saveFile, uint8_t key) {
    Saved saved;
    for (const PrefEntry& entry : store.Entries()) {
        const auto kind = EncryptedPlayerPrefs::KindOf(entry.key);
        const std::string* text = std::get_if<std::string>(&entry.value);
        // Entries of other kinds, or not held as text, are skipped because they cannot tell one
        // key from another.
        if (!text || (kind != EncryptedPlayerPrefs::KeyKind::ScrambledInt &&
                      kind != EncryptedPlayerPrefs::KeyKind::ScrambledText))
            continue;
        saved.values.push_back({entry.key, *text, kind == EncryptedPlayerPrefs::KeyKind::ScrambledInt});
    }
    // An absent or blank file leaves saveFile unset, so it never counts against the key.
    if (std::optional<std::string> content = Files::ReadFile(saveFile);
        content && content->find_first_not_of(" \t\r\n") != std::string::npos)
        saved.saveFile = std::move(content);

    std::string failure;
    if (DecodesAll(saved, key, &failure)) return std::nullopt;
    // What no key decodes is damage and says nothing about the key; the rest must agree on one.
    auto anyKeyDecodes = [](const Saved& one) {
        // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
        for (int k = 0; k <= 255; ++k)
            if (DecodesAll(one, static_cast<uint8_t>(k), nullptr)) return true;
        return false;
    };
    // Each value is judged alone, since one damaged value among sound ones would make every key
    // fail.
    std::erase_if(saved.values, [&](const Saved::Value& v) { return !anyKeyDecodes(Saved{{v}, std::nullopt}); });
    if (saved.saveFile && !anyKeyDecodes(Saved{{}, saved.saveFile})) saved.saveFile.reset();
    // Passes too when nothing is left after the damage is dropped. On failure it overwrites the
    // name, so the message points at an item that some key does decode.
    if (DecodesAll(saved, key, &failure)) return std::nullopt;
    for (int other = 0; other <= 255; ++other) {
        if (other == key || !DecodesAll(saved, static_cast<uint8_t>(other), nullptr)) continue;
        return "the setting store.scramble_key = " + std::to_string(key) + " does not decode the saved progress (" +
               failure + " reads as garbage with it), which was saved with store.scramble_key = " +
               std::to_string(other) + "; set it back to " + std::to_string(other) +
               ". Nothing was played, so nothing was written with the wrong key.";
    }
    // Reached when no single key fits everything that remains, so there is no other key to name
    // and the given one is let through.
    return std::nullopt;
}
