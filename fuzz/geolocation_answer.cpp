// The geolocation answer: any body the service (or anyone on the way) sends is read without a
// fault; a country code found is exactly the text the JSON object held, and it is kept in the
// store and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/store/JsonReader.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PlayerPrefs.h"
#include "services/CountryFlagManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    const std::optional<CountryFlagManager::IPInfoResponse> answer = CountryFlagManager::ParseAnswer(body);
    const Json doc = JsonReader::Read(body);
    FUZZ_REQUIRE(answer.has_value() == !doc.is_discarded());
    if (!answer || answer->country.empty()) return 0;
    FUZZ_REQUIRE(doc.is_object() && doc.at("country").get<std::string>() == answer->country);

    MemoryPreferenceStore store;
    PlayerPrefs::SetStore(&store);
    PlayerPrefs::SetString(CountryFlagManager::PREFS_KEY, answer->country);
    FUZZ_REQUIRE(PlayerPrefs::Save());
    store.Reopen();
    FUZZ_REQUIRE(PlayerPrefs::GetString(CountryFlagManager::PREFS_KEY, "") == answer->country);
    PlayerPrefs::SetStore(nullptr);
    return 0;
}
