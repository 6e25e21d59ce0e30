// The preference store opening arbitrary bytes as its file: it always ends up open; a file it
// cannot use is moved aside byte for byte, never deleted; a file it can use keeps every value
// it read through a save and a reopen.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzSupport.h"
#include "platform/log/Debug.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace {

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The store logs every file it moves aside; the fuzzer's output need not repeat that.
class QuietSink : public LogSink {
public:
    void Write(LogLevel, std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzFolder folder("nightsiege-fuzz-store");
    static QuietSink quiet;
    static bool installed = (Debug::AddSink(&quiet), true);
    (void)installed;
    folder.Clear();
    const std::string file(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(folder.path() / SqlitePreferenceStore::kFileName, std::ios::binary);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
    }

    std::vector<PrefEntry> before;
    {
        SqlitePreferenceStore store(folder.path());
        FUZZ_REQUIRE(store.isOpen());
        if (store.movedAside()) FUZZ_REQUIRE(Bytes(*store.movedAside()) == file);
        before = store.Entries();
        store.Set("fuzz.marker", PrefValue(std::string("kept")));
        FUZZ_REQUIRE(store.Save());
    }
    SqlitePreferenceStore reopened(folder.path());
    FUZZ_REQUIRE(reopened.isOpen() && !reopened.movedAside());
    FUZZ_REQUIRE(reopened.GetString("fuzz.marker") == std::optional<std::string>("kept"));
    for (const PrefEntry& entry : before) {
        if (entry.key == "fuzz.marker") continue;
        const std::optional<PrefValue> value = reopened.Get(entry.key);
        FUZZ_REQUIRE(value.has_value());
        // NaN never equals itself; its type is what must survive.
        FUZZ_REQUIRE(value->index() == entry.value.index());
        if (!std::holds_alternative<float>(entry.value) || !std::isnan(std::get<float>(entry.value)))
            FUZZ_REQUIRE(*value == entry.value);
    }
    return 0;
}
