#pragma once
// What interstitial and rewarded advertisements share: one loaded advertisement of one unit,
// shown at most once, with the two full-screen events. Made by InterstitialAd::Load and
// RewardedAd::Load; the holder destroys it when done with it.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdError.h"
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdFormat.h"
#include "platform/ads/Reward.h"

class AdNetwork;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    // The advertisement has left the screen (its close control, or the end of its time).
    AdEvent<> OnAdFullScreenContentClosed;
    // Show was asked but the advertisement never reached the screen.
    AdEvent<const AdError&> OnAdFullScreenContentFailed;

    // Loaded, never shown, not destroyed, and the network still there.
    bool CanShowAd() const;
    // Releases the advertisement: it leaves the screen if it is there and raises no more events.
    void Destroy();

    AdFormat format() const { return format_; }
    const std::string& adUnitId() const { return adUnitId_; }
    bool destroyed() const { return destroyed_; }

protected:
    FullScreenAd(std::weak_ptr<AdNetwork> network, AdFormat format, std::string adUnitId);
    // onReward is empty for an interstitial.
    void Present(std::function<void(const Reward&)> onReward);

private:
    friend class AdNetwork;

    std::weak_ptr<AdNetwork> network_;
    AdFormat format_;
    std::string adUnitId_;
    bool shown_ = false;
    bool destroyed_ = false;
};
