/*
 * Loads one interstitial at a time, shows it and then continues the caller's work. InitializeAds
 * leads to the first load; after an ad closes or fails to show, the handlers drop it, run the
 * stored callback and request the next. A failed load is not retried by itself: the next
 * ShowInterstitial without a ready ad asks again.
 */
#include "services/AdManager.h"

#include <utility>

#include "platform/ads/MobileAds.h"
#include "platform/log/Debug.h"


void AdManager::Awake() {
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    world().DontDestroyOnLoad(gameObject());
}

void AdManager::InitializeAds() {
    if (isInitialized) return;
    // The SDK may answer after the manager is gone, so the callbacks hold a Ref and test it.
    MobileAds::Initialize(world(), [self = Ref<AdManager>(this)](const InitializationStatus&) {
        if (!self) return;
        self->isInitialized = true;
        self->LoadInterstitial();
    });
}

void AdManager::LoadInterstitial() {
    if (!isInitialized || isLoading) return;
    isLoading = true;
    InterstitialAd::Load(world(), interstitialID, AdRequest(),
                         [self = Ref<AdManager>(this)](std::shared_ptr<InterstitialAd> ad, const AdError* error) {
                             if (self) self->HandleLoaded(std::move(ad), error);
                         });
}

void AdManager::HandleLoaded(std::shared_ptr<InterstitialAd> ad, const AdError* error) {
    // Cleared on failure too, or no later request would get past the guard in LoadInterstitial.
    isLoading = false;
    if (!ad || error) {
        Debug::LogWarning("Interstitial load failed: " + (error ? error->GetMessage() : std::string()));
        return;
    }
    interstitial = std::move(ad);
    Ref<AdManager> self(this);
    interstitial->OnAdFullScreenContentClosed += [self] {
        if (self) self->HandleAdClosed();
    };
    interstitial->OnAdFullScreenContentFailed += [self](const AdError& failure) {
        if (self) self->HandleAdFailed(failure);
    };
}

void AdManager::ShowInterstitial(std::function<void()> onClosed) {
    if (interstitial && interstitial->CanShowAd()) {
        pendingCallback = std::move(onClosed);
        interstitial->Show();
        return;
    }
    if (onClosed) onClosed();
    LoadInterstitial();
}

bool AdManager::IsInterstitialReady() const { return interstitial && interstitial->CanShowAd(); }

void AdManager::HandleAdClosed() {
    // The used ad goes first, so the callback finds none held. If the callback itself requests a
    // load, the last call does nothing while that request is outstanding.
    CleanupAd();
    RunPendingCallback();
    LoadInterstitial();
}

void AdManager::HandleAdFailed(const AdError& error) {
    Debug::LogWarning("Ad failed during show: " + error.GetMessage());
    CleanupAd();
    RunPendingCallback();
    LoadInterstitial();
}

// Cleared before it runs, so a continuation that shows the next ad keeps its own callback.
void AdManager::RunPendingCallback() {
    std::function<void()> callback = std::exchange(pendingCallback, nullptr);
    if (callback) callback();
}

void AdManager::CleanupAd() {
    if (!interstitial) return;
    interstitial->Destroy();
    interstitial.reset();
}
