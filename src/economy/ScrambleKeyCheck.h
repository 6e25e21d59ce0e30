#pragma once
// Whether the scramble key of the settings is the one the player's progress was saved with.
// A value scrambled with one key reads with another as a different value (night 5 for 4, every
// stock 1), and the next save would write that garbage over the real progress; so a key that
// does not decode what is saved, where another key decodes all of it, is refused before the
// game reads or writes anything. A value that no key decodes is damage, not a changed key:
// the game reads its default for it, as always.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/store/PreferenceStore.h"

class ScrambleKeyCheck {
public:
    // nullopt when key decodes every scrambled value of store and the save file saveFile (if
    // there is one), or when no key does; else the message that refuses it, naming the setting.
    static std::optional<std::string> Refusal(const PreferenceStore& store, const std::filesystem::path& saveFile,
                                              uint8_t key);

    // The scrambled values of a store and a save file's content, as the check reads them.
    struct Saved;

private:
    static bool DecodesAll(const Saved& saved, uint8_t key, std::string* firstFailure);
};
