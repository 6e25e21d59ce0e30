#pragma once
// The scramble scheme shared by the scrambled preferences and the save file: every UTF-16 code
// unit of the text XORed with a one-byte key, the result encoded as UTF-8, the bytes as standard
// Base64 (RFC 4648 alphabet, '=' padding, no line breaks). It hides numbers from casual editing;
// it is not encryption.
//
//   std::string stored = Scrambler::Encrypt("1500", key);     // "a29qag==" for key 90
//   std::optional<std::string> back = Scrambler::Decrypt(stored, key);  // "1500"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Scrambler {
public:
    // The one key of the game: the store.scramble_key setting, 0..255.
    static uint8_t CurrentKey();

    // plain is UTF-8; malformed sequences in it are scrambled as U+FFFD.
    static std::string Encrypt(std::string_view plain, uint8_t key);
    // The UTF-8 text, or nullopt when encrypted is not Base64. ASCII white space between the
    // Base64 characters is skipped; malformed UTF-8 inside decodes as U+FFFD, never fails.
    static std::optional<std::string> Decrypt(std::string_view encrypted, uint8_t key);
};
