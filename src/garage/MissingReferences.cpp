/*
 * Keeps owner and field pairs in a set, whose insertion result tells a first report from a repeat.
 */
#include "garage/MissingReferences.h"

bool MissingReferences::FirstReport(uint64_t owner, std::string_view field) {
    return reported_.emplace(owner, std::string(field)).second;
}
