/*
 * Carries one rewarded advertisement at a time through load, show and disposal. SDK start-up
 * triggers the first load, HandleLoaded keeps the result and hooks its close and failure events,
 * and either event releases the advertisement and requests the next. The flags isInitialized,
 * isLoading and isShowing gate these steps. Callbacks handed to the SDK hold a Ref that is tested
 * before use, since the manager may be gone when they run.
 */
#include "services/RewardedAdManager.h"

#include <utility>

#include "platform/ads/MobileAds.h"
#include "platform/log/Debug.h"


void RewardedAdManager::Awake() {
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    world().DontDestroyOnLoad(gameObject());
}

void RewardedAdManager::Initialize() {
    if (isInitialized) return;
    MobileAds::Initialize(world(), [self = Ref<RewardedAdManager>(this)](const InitializationStatus&) {
        if (!self) return;
        self->isInitialized = true;
        self->LoadRewarded();
    });
}

// Does nothing until the SDK has reported completion, or while a request is out, so repeated calls
// to Show cannot stack up loads.
void RewardedAdManager::LoadRewarded() {
    if (!isInitialized || isLoading) return;
    isLoading = true;
    RewardedAd::Load(world(), rewardedID, AdRequest(),
                     [self = Ref<RewardedAdManager>(this)](std::shared_ptr<RewardedAd> ad, const AdError* error) {
                         if (self) self->HandleLoaded(std::move(ad), error);
                     });
}

void RewardedAdManager::HandleLoaded(std::shared_ptr<RewardedAd> ad, const AdError* error) {
    isLoading = false;
    if (!ad || error) {
        Debug::LogWarning("Rewarded load failed: " + (error ? error->GetMessage() : std::string()));
        // No retry is scheduled: the next load comes from the next Show that finds nothing ready.
        return;
    }
    rewardedAd = std::move(ad);
    Ref<RewardedAdManager> self(this);
    rewardedAd->OnAdFullScreenContentClosed += [self] {
        if (self) self->OnClosed();
    };
    rewardedAd->OnAdFullScreenContentFailed += [self](const AdError& failure) {
        if (self) self->OnFailed(failure);
    };
}

void RewardedAdManager::Show(std::function<void()> onReward) {
    // A tap while the advertisement plays is no new request: loading a replacement then, and
    // showing it at the next tap, would fail beside the one on screen and drop its reward.
    if (isShowing) return;
    if (!rewardedAd || !rewardedAd->CanShowAd()) {
        LoadRewarded();
        return;
    }
    rewardCallback = std::move(onReward);
    isShowing = true;
    rewardedAd->Show([self = Ref<RewardedAdManager>(this)](const Reward&) {
        if (self) self->OnRewardEarned();
    });
}

// Cleared before it runs, so the action may ask for another advertisement.
void RewardedAdManager::OnRewardEarned() {
    std::function<void()> callback = std::exchange(rewardCallback, nullptr);
    if (callback) callback();
}

// Unlike OnFailed, this leaves rewardCallback in place, so a reward reported after the close would
// still run it.
void RewardedAdManager::OnClosed() {
    isShowing = false;
    Cleanup();
    LoadRewarded();
}

void RewardedAdManager::OnFailed(const AdError& /*error*/) {
    isShowing = false;
    Cleanup();
    rewardCallback = nullptr;
    LoadRewarded();
}

void RewardedAdManager::Cleanup() {
    if (!rewardedAd) return;
    rewardedAd->Destroy();
    rewardedAd.reset();
}
