#pragma once
// Every key the car-garage game keeps in the plain preference store, in one list, so that
// other code (the zombie game's fresh-start erase, the data viewer) can ask whether a key
// belongs to the garage and leave it alone. A key the garage reads or writes that is missing
// here would be erased by the zombie game's tutorial: add new keys to All().
#include <string>
#include <string_view>
#include <vector>

class GarageKeys {
public:
    static constexpr std::string_view Coin = "coin";
    static constexpr std::string_view CamberFrontLeft = "CamberNew";
    static constexpr std::string_view CamberBackRight = "CamberNew2";
    static constexpr std::string_view PlateText = "tutorialTextKeyName";
    static constexpr std::string_view PlateText2 = "tutorialTextKeyName2";
    static constexpr std::string_view PlateText3 = "tutorialTextKeyName3";
    static constexpr std::string_view CheckpointPlay = "CheckpointPlayNew";
    static constexpr std::string_view ParkingPlay = "LevelPlayNew";
    static constexpr std::string_view RateStarts = "RateUss";
    static constexpr std::string_view RateDone = "RateUssOylandi";
    static constexpr std::string_view Collisions = "RateUs";
    static constexpr std::string_view SocialStarts = "Instagramm";
    static constexpr std::string_view SocialDone = "InstagrammOylandi";
    static constexpr std::string_view PromotionBanner = "AdsOwn";
    static constexpr std::string_view Character = "CharacterSelect";

    // prefix + the item number, e.g. Numbered("StickerN", 3) = "StickerN3".
    static std::string Numbered(std::string_view prefix, int number);

    // Every garage key, in a fixed order (the numbered families spelled out).
    static const std::vector<std::string>& All();
    static bool IsGarageKey(std::string_view key);
};
