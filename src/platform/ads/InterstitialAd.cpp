/*
 * Turns a load request to the world's ad network into either a new interstitial or an error for
 * the callback, and leaves showing to the base class.
 */
#include "platform/ads/InterstitialAd.h"

#include "platform/ads/AdNetwork.h"
#include "platform/ads/MobileAds.h"

InterstitialAd::InterstitialAd(std::weak_ptr<AdNetwork> network, std::string adUnitId)
    : FullScreenAd(std::move(network), AdFormat::Interstitial, std::move(adUnitId)) {}

void InterstitialAd::Load(World& world, const std::string& adUnitId, const AdRequest& /*request*/, LoadCallback onLoaded) {
    std::shared_ptr<AdNetwork> network = MobileAds::Of(world).sharedNetwork();
    // The network is held weakly so that a pending request does not keep it alive, and the unit id
    // is copied because the caller's string may be gone by then.
    network->RequestLoad(AdFormat::Interstitial, [weakNetwork = std::weak_ptr<AdNetwork>(network), adUnitId,
                                                  onLoaded = std::move(onLoaded)](const AdError* error) {
        if (!onLoaded) return;
        if (error) return onLoaded(nullptr, error);
        onLoaded(std::shared_ptr<InterstitialAd>(new InterstitialAd(weakNetwork, adUnitId)), nullptr);
    });
}

void InterstitialAd::Show() { Present(nullptr); }
