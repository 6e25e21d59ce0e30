// The save.json loader: any file content loads as a list or as "unreadable", never a fault,
// and a list that loads is written and read back unchanged.
// Input: the first byte chooses the layer (even: the whole scrambled file, odd: the JSON
// document inside it, which the scrambling would otherwise hide from the fuzzer); the rest is
// the content.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "FuzzSupport.h"
#include "economy/SaveManager.h"

namespace {

bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool Same(const SaveManager::SaveData& a, const SaveManager::SaveData& b) {
    if (a.placedObjects.size() != b.placedObjects.size()) return false;
    for (size_t i = 0; i < a.placedObjects.size(); ++i) {
        const SaveManager::SavedObject& x = a.placedObjects[i];
        const SaveManager::SavedObject& y = b.placedObjects[i];
        if (x.id != y.id || x.type != y.type || !SameFloat(x.x, y.x) || !SameFloat(x.y, y.y) ||
            !SameFloat(x.z, y.z) || !SameFloat(x.rotY, y.rotY))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view content(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::optional<SaveManager::SaveData> loaded =
        data[0] % 2 == 0 ? SaveManager::DecodeFile(content) : SaveManager::FromJson(content);
    if (!loaded) return 0;
    const std::optional<SaveManager::SaveData> again = SaveManager::DecodeFile(SaveManager::EncodeFile(*loaded));
    FUZZ_REQUIRE(again.has_value());
    FUZZ_REQUIRE(Same(*loaded, *again));
    return 0;
}
