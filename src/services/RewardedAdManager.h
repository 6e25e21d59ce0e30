#pragma once
// The rewarded advertisement that pays for a revive. One manager lives for the whole run (the
// first created keeps the class-wide instance and survives scene loads; a later one removes
// itself). It holds at most one loaded advertisement and asks for the next once that one is
// used up.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdError.h"
#include "platform/ads/RewardedAd.h"
#include "platform/core/Behaviour.h"
#include "platform/store/Settings.h"
#include "platform/context/ClassWide.h"

class RewardedAdManager : public Behaviour {
public:
    struct InstanceTag;
    static constexpr ClassWide<Ref<RewardedAdManager>, InstanceTag> Instance{};  // the one live manager; none until the first is created

    std::shared_ptr<RewardedAd> rewardedAd;                       // the ad ready to show, or none; owned here, others only read it
    std::string rewardedID = Settings::Current().rewardedUnitId;  // rewarded ad unit id; from the settings

    void Awake() override;

    // Starts the SDK once; the first load follows its completion.
    void Initialize();
    // Shows the held advertisement; onReward runs once if the viewer earns the reward. With
    // none ready nothing is shown, onReward is dropped and a load is asked for. While one is
    // on screen a further call does nothing: the offer is taken once.
    void Show(std::function<void()> onReward);

    bool initialized() const { return isInitialized; }
    bool loading() const { return isLoading; }
    bool hasRewardCallback() const { return static_cast<bool>(rewardCallback); }

private:
    void LoadRewarded();
    void HandleLoaded(std::shared_ptr<RewardedAd> ad, const AdError* error);
    void OnRewardEarned();
    void OnClosed();
    void OnFailed(const AdError& error);
    void Cleanup();

    bool isInitialized = false;           // the SDK reported that its initialisation finished
    bool isLoading = false;               // a load request is outstanding
    bool isShowing = false;               // the held advertisement is on screen, not yet closed or failed
    std::function<void()> rewardCallback;  // the caller's reward action for the ad on screen
};
