/*
 * Maps a kill source to its report name and a turret kind number to its source, both by position
 * in the enum.
 */
#include "common/KillSource.h"

namespace {

constexpr std::array<std::string_view, KillSources::kCount> kNames = {
    "other",          "gun",          "grenade",      "Turret_Pistol",  "Turret_Smg",
    "Turret_Shotgun", "Turret_Rifle", "Turret_LMG",   "Turret_Sniper",  "Mine",
    "Barikat_bombed", "Barikat_electric",
};

}  // namespace

std::string_view KillSources::Name(KillSource source) {
    const size_t i = Index(source);
    return i < kNames.size() ? kNames[i] : kNames[0];
}

KillSource KillSources::Turret(int kind) {
    if (kind < 0 || kind >= kTurretKinds) return KillSource::Other;
    // Kind 2 gives 3 + 2 = 5, which is TurretShotgun.
    return static_cast<KillSource>(Index(KillSource::TurretPistol) + static_cast<size_t>(kind));
}
