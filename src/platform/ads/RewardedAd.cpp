/*
 * Asks the world's network for a rewarded advertisement, wraps a successful answer in a new object
 * for the callback, and passes the reward callback on through Present.
 */
#include "platform/ads/RewardedAd.h"

#include "platform/ads/AdNetwork.h"
#include "platform/ads/MobileAds.h"

RewardedAd::RewardedAd(std::weak_ptr<AdNetwork> network, std::string adUnitId)
    : FullScreenAd(std::move(network), AdFormat::Rewarded, std::move(adUnitId)) {}

void RewardedAd::Load(World& world, const std::string& adUnitId, const AdRequest& /*request*/, LoadCallback onLoaded) {
    std::shared_ptr<AdNetwork> network = MobileAds::Of(world).sharedNetwork();
    network->RequestLoad(AdFormat::Rewarded, [weakNetwork = std::weak_ptr<AdNetwork>(network), adUnitId,
                                              onLoaded = std::move(onLoaded)](const AdError* error) {
        if (!onLoaded) return;
        if (error) return onLoaded(nullptr, error);
        // The constructor is private, so make_shared cannot call it; the object must be owned by a
        // shared_ptr because Present uses shared_from_this.
        onLoaded(std::shared_ptr<RewardedAd>(new RewardedAd(weakNetwork, adUnitId)), nullptr);
    });
}

void RewardedAd::Show(std::function<void(const Reward&)> onUserEarnedReward) { Present(std::move(onUserEarnedReward)); }
