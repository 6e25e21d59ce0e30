#pragma once
// A full-screen advertisement shown between moments of play.
//
//   InterstitialAd::Load(world, unitId, AdRequest(), [](std::shared_ptr<InterstitialAd> ad, const AdError* error) {
//       if (ad) ad->Show();
//   });
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/ads/FullScreenAd.h"

class World;

class InterstitialAd : public FullScreenAd {
public:
    // Exactly one of the two is set: the advertisement, or why there is none.
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd> ad, const AdError* error)>;

    // The callback runs on the main thread in a later frame, after the network's load latency.
    static void Load(World& world, const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);

    // Puts the advertisement on screen; OnAdFullScreenContentClosed follows when it leaves,
    // or OnAdFullScreenContentFailed if it cannot be shown.
    void Show();

private:
    InterstitialAd(std::weak_ptr<AdNetwork> network, std::string adUnitId);
};
