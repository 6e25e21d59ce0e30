// The builds of the figures: the player, and each zombie kind by its name, so a big or fast
// one reads as what it is before it arrives.
#include "app/front/art/FigureArt.h"

#include <array>

namespace {

const Color kBare(0, 0, 0, 0);  // no helmet or hood

//   kind         shoulders bulk hunch reach gait stride limp head gear
const auto kBuilds = std::to_array<FigureBuild>({
    {"Player",        1.00f, 1.00f,  4,  80, 1.10f, 1.00f, 0.0f, 1.00f, {0.22f, 0.28f, 0.2f, 1}},
    {"Walker",        1.00f, 0.95f, 10,  70, 0.90f, 0.90f, 0.1f, 1.00f, kBare},
    {"Shambler",      0.95f, 0.90f, 22,  40, 0.75f, 0.70f, 0.5f, 1.00f, kBare},
    {"Runner",        0.95f, 0.85f, 18,  60, 1.30f, 1.30f, 0.0f, 0.95f, kBare},
    {"Brute",         1.30f, 1.35f, 12,  55, 0.85f, 0.90f, 0.1f, 0.90f, kBare},
    {"Crawler",       0.90f, 0.85f, 45,  95, 1.10f, 0.60f, 0.3f, 1.05f, kBare},
    {"Soldier",       1.05f, 1.05f,  8,  75, 1.00f, 1.00f, 0.0f, 1.00f, {0.25f, 0.3f, 0.2f, 1}},
    {"Butcher",       1.25f, 1.30f, 14,  65, 0.85f, 0.90f, 0.2f, 1.00f, {0.8f, 0.78f, 0.72f, 1}},
    {"Sprinter",      0.90f, 0.80f, 25,  50, 1.45f, 1.40f, 0.0f, 0.95f, kBare},
    {"Riot",          1.20f, 1.20f,  6,  80, 0.90f, 0.90f, 0.0f, 1.05f, {0.1f, 0.1f, 0.12f, 1}},
    {"Hazmat",        1.10f, 1.15f, 10,  70, 1.00f, 0.95f, 0.1f, 1.15f, {0.85f, 0.8f, 0.2f, 1}},
    {"Firefighter",   1.15f, 1.15f,  8,  75, 1.00f, 1.00f, 0.1f, 1.05f, {0.8f, 0.15f, 0.1f, 1}},
    {"Miner",         1.15f, 1.20f, 16,  65, 0.95f, 0.90f, 0.2f, 1.00f, {0.9f, 0.75f, 0.1f, 1}},
    {"Hulk",          1.50f, 1.60f, 14,  55, 0.75f, 0.95f, 0.1f, 0.85f, kBare},
    {"Stalker",       0.85f, 0.75f, 30,  85, 1.50f, 1.40f, 0.0f, 0.90f, {0.08f, 0.08f, 0.08f, 1}},
    {"Juggernaut",    1.55f, 1.65f,  6,  60, 0.75f, 0.85f, 0.0f, 0.90f, {0.2f, 0.2f, 0.22f, 1}},
    {"Abomination",   1.60f, 1.70f, 20,  45, 0.80f, 0.90f, 0.4f, 1.20f, kBare},
    {"Tyrant",        1.55f, 1.50f,  4,  70, 0.90f, 1.00f, 0.0f, 1.00f, {0.35f, 0.05f, 0.05f, 1}},
});

}  // namespace

const FigureBuild& FigureArt::BuildOf(std::string_view kind) {
    for (const FigureBuild& b : kBuilds)
        if (b.kind == kind) return b;
    return kBuilds[1];  // an unknown kind walks as a walker
}
