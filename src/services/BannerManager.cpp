/*
 * Keeps a single bottom banner: Awake settles which manager survives, Start creates the banner,
 * and the public methods show, hide or destroy it.
 */
#include "services/BannerManager.h"

#include "platform/ads/AdRequest.h"
#include "platform/ads/AdSize.h"
#include "platform/log/Debug.h"


void BannerManager::Awake() {
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    world().DontDestroyOnLoad(gameObject());
}

void BannerManager::Start() {
    // A duplicate is only removed at the end of the frame; until then it must not act.
    if (Instance.get() != this) return;
    CreateAndShowBanner();
}

void BannerManager::CreateAndShowBanner() {
    if (bannerView) return;
    const AdSize size = AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(world(), AdSize::FullWidth);
    bannerView = BannerView::Create(world(), bannerID, size, AdPosition::Bottom);
    // The banner holds this handler, so a shared_ptr captured here would keep the banner alive
    // through itself even after bannerView is reset; the weak_ptr avoids that cycle.
    bannerView->OnBannerAdLoaded += [banner = std::weak_ptr<BannerView>(bannerView)] {
        if (std::shared_ptr<BannerView> loaded = banner.lock()) loaded->Show();
    };
    bannerView->OnBannerAdLoadFailed += [](const AdError& error) {
        Debug::LogWarning("Banner load failed: " + error.GetMessage());
    };
    bannerView->LoadAd(AdRequest());
}

void BannerManager::ShowBanner() {
    if (bannerView) bannerView->Show();
}

void BannerManager::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void BannerManager::DestroyBanner() {
    if (!bannerView) return;
    bannerView->Destroy();
    // The empty pointer is what lets CreateAndShowBanner make a new banner.
    bannerView.reset();
}
