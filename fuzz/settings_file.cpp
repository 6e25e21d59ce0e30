// The settings file: any nightsiege.toml either loads with every value inside its limits or
// is refused with a message naming the file, never a fault.
// Input: the file's bytes; a line "--set KEY=VALUE" at the very start is taken as an override.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "platform/store/Settings.h"

namespace {

bool WithinLimits(const Settings& s) {
    const AdNetworkSettings& n = s.adNetwork;
    return n.fillRate >= 0 && n.fillRate <= 1 && std::isfinite(n.loadLatencySeconds) && n.loadLatencySeconds >= 0 &&
           std::isfinite(n.showDurationSeconds) && n.showDurationSeconds >= 0 && s.scrambleKey >= 0 &&
           s.scrambleKey <= 255;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzFolder folder("nightsiege-fuzz-settings");
    std::string text(reinterpret_cast<const char*>(data), size);
    SettingsSources sources;
    sources.dataFolder = folder.path();
    constexpr std::string_view kSet = "--set ";
    if (text.starts_with(kSet)) {
        const size_t end = text.find('\n');
        sources.overrides.push_back(text.substr(kSet.size(), end == std::string::npos ? end : end - kSet.size()));
        text.erase(0, end == std::string::npos ? text.size() : end + 1);
    }
    const std::filesystem::path file = folder.path() / Settings::kFileName;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const SettingsResult result = Settings::Load(sources);
    if (result.ok) {
        FUZZ_REQUIRE(WithinLimits(result.settings));
    } else {
        FUZZ_REQUIRE(!result.error.empty());
    }
    return 0;
}
