/*
 * Builds the list of the garage's preference keys once and answers whether a given key is in it.
 * Single keys are added as they are, numbered families through a helper that spells out each
 * member.
 */
#include "garage/GarageKeys.h"

#include <algorithm>

namespace {

// Numbers run from 1 to count inclusive: "Day" with 4 gives "Day1" to "Day4". Item 0 has no owned
// flag and so no key.
void AddNumbered(std::vector<std::string>& keys, std::string_view prefix, int count) {
    for (int i = 1; i <= count; ++i) keys.push_back(GarageKeys::Numbered(prefix, i));
}

// Prefixes and counts repeat what the shop rows use, for example "ColorN" with the 13 items of
// DravoColor::kItems. Raising a count there needs the same change here, or the new flags go
// unrecognised.
std::vector<std::string> BuildAll() {
    std::vector<std::string> keys;
    keys.emplace_back(GarageKeys::Coin);
    // The shop: fitted item and owned flags per family.
    keys.emplace_back("Stickers");
    AddNumbered(keys, "StickerN", 13);
    keys.emplace_back("StickersLeft");
    AddNumbered(keys, "StickerLeftN", 13);
    keys.emplace_back("StickersRight");
    AddNumbered(keys, "StickerRightN", 13);
    keys.emplace_back("Spoiler");
    AddNumbered(keys, "SpoilerN", 13);
    keys.emplace_back("Wheels");
    AddNumbered(keys, "WheelN", 13);
    keys.emplace_back(GarageKeys::CamberFrontLeft);
    keys.emplace_back(GarageKeys::CamberBackRight);
    keys.emplace_back("LightColors");
    AddNumbered(keys, "LightColorsN", 5);
    keys.emplace_back("ArabaRenk");
    AddNumbered(keys, "ColorN", 13);
    keys.emplace_back("ArabaCam");
    AddNumbered(keys, "WindowN", 13);
    keys.emplace_back(GarageKeys::PlateText);
    keys.emplace_back(GarageKeys::PlateText2);
    keys.emplace_back(GarageKeys::PlateText3);
    // Levels, rewards and prompts.
    AddNumbered(keys, "CheckpointN", 20);
    AddNumbered(keys, "LevelN", 20);
    keys.emplace_back(GarageKeys::CheckpointPlay);
    keys.emplace_back(GarageKeys::ParkingPlay);
    AddNumbered(keys, "Day", 4);
    keys.emplace_back(GarageKeys::RateStarts);
    keys.emplace_back(GarageKeys::RateDone);
    keys.emplace_back(GarageKeys::Collisions);
    keys.emplace_back(GarageKeys::SocialStarts);
    keys.emplace_back(GarageKeys::SocialDone);
    keys.emplace_back(GarageKeys::PromotionBanner);
    // The cockpit.
    keys.emplace_back(GarageKeys::Character);
    return keys;
}

}  // namespace

std::string GarageKeys::Numbered(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

// Built on the first call and kept until the program ends, so callers may hold the reference.
const std::vector<std::string>& GarageKeys::All() {
    static const std::vector<std::string> keys = BuildAll();
    return keys;
}

// Compares whole keys, not prefixes: "ColorN13" matches, "ColorN14" and "ColorN" do not.
bool GarageKeys::IsGarageKey(std::string_view key) {
    const auto& keys = All();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
