#pragma once
// A full-screen advertisement that grants a reward when the viewer watches it to the end.
//
//   RewardedAd::Load(world, unitId, AdRequest(), [](std::shared_ptr<RewardedAd> ad, const AdError* error) {
//       if (ad) ad->Show([](const Reward& reward) { Grant(reward); });
//   });
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/ads/FullScreenAd.h"

class World;

class RewardedAd : public FullScreenAd {
public:
    // Exactly one of the two is set: the advertisement, or why there is none.
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, const AdError* error)>;

    // The callback runs on the main thread in a later frame, after the network's load latency.
    static void Load(World& world, const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);

    // Puts the advertisement on screen. onUserEarnedReward runs once, just before
    // OnAdFullScreenContentClosed, if the viewer earned the reward; a viewer who closes it
    // early earns nothing.
    void Show(std::function<void(const Reward&)> onUserEarnedReward);

private:
    RewardedAd(std::weak_ptr<AdNetwork> network, std::string adUnitId);
};
