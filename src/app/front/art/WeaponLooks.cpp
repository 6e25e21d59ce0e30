/*
 * Finds a weapon's shot colours and sizes in one constant table, by name or by turret kind. Both
 * lookups fall back to the first row, so the pistol must stay there, and the references they
 * return last as long as the program.
 */
#include "app/front/art/WeaponLooks.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

const std::array<WeaponLook, 7> kLooks = {{
    {"Pistol", Color(1.0f, 0.9f, 0.45f), 0.04f, 1.1f, Color(1.0f, 0.85f, 0.45f, 0.9f), 0.45f, 3},
    {"Smg", Color(1.0f, 0.8f, 0.35f), 0.035f, 0.9f, Color(1.0f, 0.75f, 0.3f, 0.85f), 0.4f, 4},
    {"Shotgun", Color(1.0f, 0.6f, 0.25f), 0.08f, 0.7f, Color(1.0f, 0.6f, 0.2f, 0.95f), 0.9f, 8},
    {"Rifle", Color(1.0f, 0.95f, 0.7f), 0.05f, 1.8f, Color(1.0f, 0.92f, 0.65f, 0.9f), 0.6f, 4},
    {"Lmg", Color(1.0f, 0.55f, 0.2f), 0.06f, 1.6f, Color(1.0f, 0.65f, 0.25f, 0.95f), 0.75f, 5},
    {"Minigun", Color(1.0f, 0.45f, 0.15f), 0.05f, 1.4f, Color(1.0f, 0.55f, 0.2f, 0.95f), 0.8f, 6},
    {"Sniper", Color(0.75f, 0.9f, 1.0f), 0.07f, 3.0f, Color(0.95f, 0.95f, 1.0f, 1.0f), 0.9f, 2},
}};

// The turret kinds in their order: pistol, smg, shotgun, rifle, LMG, sniper.
constexpr std::array<size_t, 6> kTurretLooks = {0, 1, 2, 3, 4, 6};

bool SameName(std::string_view a, std::string_view b) {
    // Sizes are compared first, so std::equal cannot read past `b`. The casts are needed because
    // tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

const WeaponLook& WeaponLooks::Of(std::string_view name) {
    // Cuts the name at its first bracket, so "Smg(Clone)" is looked up as "Smg".
    if (const size_t clone = name.find('('); clone != std::string_view::npos) name = name.substr(0, clone);
    for (const WeaponLook& look : kLooks)
        if (SameName(look.name, name)) return look;
    return kLooks[0];
}

const WeaponLook& WeaponLooks::OfTurret(int kind) {
    if (kind < 0 || kind >= static_cast<int>(kTurretLooks.size())) return kLooks[0];
    // The extra table steps over the minigun, which no turret has: kind 5 gives row 6, the sniper.
    return kLooks[kTurretLooks[static_cast<size_t>(kind)]];
}
