/*
 * A stored index picks which of three panels is visible. NextAd raises and saves it, then
 * ShowBanner brings it back into range and redraws, so the rotation continues across sessions.
 */
#include "garage/AdsOwn.h"

#include "garage/GarageKeys.h"
#include "garage/GarageUi.h"
#include "platform/log/Debug.h"
#include "platform/os/UrlOpener.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/Settings.h"

#include <limits>

void AdsOwn::ShowBanner() {
    GarageUi::Show(*this, "Ads1", Ads1, false);
    GarageUi::Show(*this, "Ads2", Ads2, false);
    GarageUi::Show(*this, "Ads3", Ads3, false);
    int banner = PlayerPrefs::GetInt(GarageKeys::PromotionBanner, 0);
    // After the third banner (index 2) NextAd stores 3, which becomes 0 here and is saved before a
    // panel is chosen.
    if (banner >= 3) {
        banner = 0;
        PlayerPrefs::SetInt(GarageKeys::PromotionBanner, 0);
        PlayerPrefs::Save();
    }
    if (banner == 0) GarageUi::Show(*this, "Ads1", Ads1, true);
    if (banner == 1) GarageUi::Show(*this, "Ads2", Ads2, true);
    if (banner == 2) GarageUi::Show(*this, "Ads3", Ads3, true);
}

void AdsOwn::NextAd() {
    int banner = PlayerPrefs::GetInt(GarageKeys::PromotionBanner, 0);
    // Incrementing the largest int would be undefined behaviour; ShowBanner turns that value into
    // 0 anyway.
    if (banner < std::numeric_limits<int>::max()) ++banner;
    PlayerPrefs::SetInt(GarageKeys::PromotionBanner, banner);
    PlayerPrefs::Save();
    ShowBanner();
}

void AdsOwn::AdsMoreGames() { UrlOpener::Open(Settings::Current().developerPageUrl); }

void AdsOwn::AdsOtherGame(int game) {
    const auto& pages = Settings::Current().otherGameUrls;
    // Games count from 1, so game 1 opens pages[0]; the upper bound follows the configured list.
    if (game < 1 || game > static_cast<int>(pages.size())) {
        Debug::LogWarning(name() + ": there is no other game " + std::to_string(game) + " to open.");
        return;
    }
    UrlOpener::Open(pages[static_cast<size_t>(game - 1)]);
}
