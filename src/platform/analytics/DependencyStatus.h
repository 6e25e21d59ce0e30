#pragma once
// What the analytics SDK's dependency check reports. The names are the ones the SDK prints and
// the setting [services] analytics_status takes.
#include <array>
#include <optional>
#include <string_view>

enum class DependencyStatus {
    Available,                  // everything the SDK needs is there
    UnavailableDisabled,        // a needed service is switched off on the device
    UnavailableInvalid,         // a needed service is installed but broken
    UnavailableMissing,         // a needed service is not installed
    UnavailablePermission,      // the app may not use a needed service
    UnavailableUpdaterequired,  // a needed service must be updated first
    UnavailableUpdating,        // a needed service is being updated
    UnavailableOther,           // any other reason
};

inline constexpr std::array<std::string_view, 8> kDependencyStatusNames = {
    "Available",          "UnavailableDisabled",       "UnavailableInvalid",  "UnavailableMissing",
    "UnavailablePermission", "UnavailableUpdaterequired", "UnavailableUpdating", "UnavailableOther",
};

constexpr std::string_view ToString(DependencyStatus status) {
    return kDependencyStatusNames[static_cast<size_t>(status)];
}

// The status of that exact name (case-sensitive), or nullopt.
constexpr std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) {
    for (size_t i = 0; i < kDependencyStatusNames.size(); ++i) {
        if (kDependencyStatusNames[i] == name) return static_cast<DependencyStatus>(i);
    }
    return std::nullopt;
}
