// The scrambled-value decoder: any stored text, under any key, is read back without a fault,
// and whatever it decodes to scrambles and unscrambles to itself.
// Input: the first byte is the scramble key, the rest the stored text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "economy/Scrambler.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t key = data[0];
    const std::string stored(reinterpret_cast<const char*>(data + 1), size - 1);

    if (std::optional<std::string> plain = Scrambler::Decrypt(stored, key)) {
        // A decoded text is valid UTF-8, so it survives another trip unchanged.
        const std::optional<std::string> again = Scrambler::Decrypt(Scrambler::Encrypt(*plain, key), key);
        FUZZ_REQUIRE(again && *again == *plain);
        if (std::optional<int32_t> number = EncryptedPlayerPrefs::ParseInt(*plain)) {
            FUZZ_REQUIRE(EncryptedPlayerPrefs::ParseInt(std::to_string(*number)) == number);
        }
    }

    // The same bytes taken as a plain text to store: the stored form is Base64 that decodes.
    const std::string scrambled = Scrambler::Encrypt(stored, key);
    const std::optional<std::string> back = Scrambler::Decrypt(scrambled, key);
    FUZZ_REQUIRE(back.has_value());
    FUZZ_REQUIRE(Scrambler::Encrypt(*back, key) == scrambled);

    // Through the game's own reads, as a hand-edited store would be met.
    MemoryPreferenceStore store;
    PlayerPrefs::SetStore(&store);
    PlayerPrefs::SetString("Night", stored);
    const int32_t night = EncryptedPlayerPrefs::GetInt("Night", -7);
    const std::string text = EncryptedPlayerPrefs::GetString("Night", "?");
    if (night != -7) FUZZ_REQUIRE(EncryptedPlayerPrefs::ParseInt(text) == night);
    PlayerPrefs::SetStore(nullptr);
    return 0;
}
