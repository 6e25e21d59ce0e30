/*
 * Tracks a banner's load and visibility as plain flags that the network's banner list exposes to a
 * front end. Loading and showing are independent, so Show may come before the content does. Both
 * the network and the pending answer are held weakly, so neither side keeps the other alive.
 */
#include "platform/ads/BannerView.h"

#include "platform/ads/AdNetwork.h"
#include "platform/ads/MobileAds.h"

BannerView::BannerView(std::weak_ptr<AdNetwork> network, std::string adUnitId, AdSize size, AdPosition position)
    : network_(std::move(network)), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

std::shared_ptr<BannerView> BannerView::Create(World& world, std::string adUnitId, AdSize size, AdPosition position) {
    std::shared_ptr<AdNetwork> network = MobileAds::Of(world).sharedNetwork();
    std::shared_ptr<BannerView> banner(new BannerView(network, std::move(adUnitId), size, position));
    network->AddBanner(banner);
    return banner;
}

void BannerView::LoadAd(const AdRequest& /*request*/) {
    std::shared_ptr<AdNetwork> network = network_.lock();
    if (destroyed_ || !network) return;
    // Drops the older request, so its answer can neither raise an event nor clear the new id.
    if (pendingLoad_ != 0) network->Cancel(pendingLoad_);
    // The answer goes through the network's own report, so the banner is held weakly there.
    pendingLoad_ = network->RequestLoad(AdFormat::Banner, [banner = weak_from_this()](const AdError* error) {
        if (std::shared_ptr<BannerView> live = banner.lock()) live->Answer(error);
    });
}

void BannerView::Answer(const AdError* error) {
    // Cleared before the events, so a handler may call LoadAd and keep the id it gets. A failed
    // reload leaves loaded_ as it was.
    pendingLoad_ = 0;
    if (destroyed_) return;
    if (error) return OnBannerAdLoadFailed.Invoke(*error);
    loaded_ = true;
    OnBannerAdLoaded.Invoke();
}

void BannerView::Show() { visible_ = true; }

void BannerView::Hide() { visible_ = false; }

void BannerView::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (pendingLoad_ == 0) return;
    if (std::shared_ptr<AdNetwork> network = network_.lock()) network->Cancel(pendingLoad_);
    pendingLoad_ = 0;
}
