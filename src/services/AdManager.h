#pragma once
// The interstitial shown between nights. One manager lives for the whole run: the first one
// created keeps the class-wide instance and survives scene loads; a later one removes itself.
// It holds at most one loaded interstitial and asks for the next once that one is used up.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdError.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/core/Behaviour.h"
#include "platform/store/Settings.h"
#include "platform/context/ClassWide.h"

class AdManager : public Behaviour {
public:
    struct InstanceTag;
    static constexpr ClassWide<Ref<AdManager>, InstanceTag> Instance{};  // the one live manager; none until the first is created

    std::shared_ptr<InterstitialAd> interstitial;                         // the ad ready to show, or none; owned here, others only read it
    std::string interstitialID = Settings::Current().interstitialUnitId;  // interstitial ad unit id; from the settings

    void Awake() override;

    // Starts the SDK once; the first load follows its completion. A call while it is still
    // starting asks the SDK again.
    void InitializeAds();
    // Shows the held interstitial and runs onClosed once it has gone (closed or failed to
    // show); with none ready, runs onClosed before returning and asks for one.
    void ShowInterstitial(std::function<void()> onClosed);
    // An interstitial is held and the SDK says it can be shown.
    bool IsInterstitialReady() const;

    bool initialized() const { return isInitialized; }
    bool loading() const { return isLoading; }
    bool hasPendingCallback() const { return static_cast<bool>(pendingCallback); }

private:
    void LoadInterstitial();
    void HandleLoaded(std::shared_ptr<InterstitialAd> ad, const AdError* error);
    void HandleAdClosed();
    void HandleAdFailed(const AdError& error);
    void RunPendingCallback();
    void CleanupAd();

    bool isInitialized = false;            // the SDK reported that its initialisation finished
    bool isLoading = false;                // a load request is outstanding
    std::function<void()> pendingCallback;  // the caller's continuation while an ad is on screen
};
