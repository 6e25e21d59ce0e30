#pragma once
// What dealt a hit on a zombie, so that its death can be credited to it: the player's gun or
// grenades, or a placed defence. Every damage source hands its own to TakeDamage; the hit that
// kills decides. Defences are named by their save file's type key ("Turret_Smg", "Mine",
// "Barikat_electric"), the player's weapons by what they are ("gun", "grenade").
//
//   zombie->TakeDamage(200, KillSource::Mine);
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

enum class KillSource : uint8_t {
    Other,            // anything that does not say (a test, a scene's own hit)
    Gun,              // the player's bullets, whatever the weapon
    Grenade,          // the player's thrown grenades
    TurretPistol,     // turret bullets, one value per turret kind, in the kinds' order
    TurretSmg,
    TurretShotgun,
    TurretRifle,
    TurretLMG,
    TurretSniper,
    Mine,
    BarikatBombed,    // the explosion of a breaking bombed barricade
    BarikatElectric,  // the pulses of an electric barricade
};

class KillSources {
public:
    static constexpr size_t kCount = static_cast<size_t>(KillSource::BarikatElectric) + 1;
    static constexpr int kTurretKinds = 6;

    // Kills of one night (or any span) by what dealt them, indexed by KillSource.
    using Tally = std::array<int, kCount>;

    // The name reports use: "gun", "grenade", or the defence's save-file type key.
    static std::string_view Name(KillSource source);
    // The source of a turret kind, 0..5 in the order Pistol, Smg, Shotgun, Rifle, LMG, Sniper.
    static KillSource Turret(int kind);

    static KillSource At(size_t index) { return static_cast<KillSource>(index); }
    static size_t Index(KillSource source) { return static_cast<size_t>(source); }
};
