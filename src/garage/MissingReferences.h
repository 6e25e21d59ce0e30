#pragma once
// The garage's record of scene references found unset, one per world: each component warns
// once per missing object, not at every button press or frame that meets it.
#include "platform/core/WorldSystem.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

class MissingReferences : public WorldSystem {
public:
    explicit MissingReferences(World&) {}
    // True the first time this owner (by instance id) reports this field missing.
    bool FirstReport(uint64_t owner, std::string_view field);

private:
    std::set<std::pair<uint64_t, std::string>, std::less<>> reported_;
};
