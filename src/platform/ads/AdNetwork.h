#pragma once
// The simulated advertising network behind the SDK classes (MobileAds, InterstitialAd,
// RewardedAd, BannerView). It answers initialisation and load requests, plays full-screen
// advertisements, and keeps the one on screen where a front end can see and close it.
//
// Time: every latency and duration runs on the world's unscaled clock. A headless run steps a
// fixed 1/60 s as fast as it can, so a 5 s advertisement costs 300 frames and no waiting, and
// the same seed and settings give the same frames on every machine; in the window the
// unscaled clock is real time. Pausing the game (timeScale 0) does not pause the network.
//
// Reports (initialisation finished, load answered, advertisement closed, show failed) are
// posted by the network's worker thread to the main-thread queue, as a real SDK's callbacks
// arrive from its own threads: a handler never runs inside the call that asked, always at the
// start of a later frame. Random choices (whether a load fills) are drawn on the main thread
// when the request is made, from the game's seeded generator.
//
// Main thread only, except where the worker is concerned.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/ads/AdError.h"
#include "platform/ads/AdFormat.h"
#include "platform/ads/InitializationStatus.h"
#include "platform/ads/Reward.h"
#include "platform/core/Time.h"
#include "platform/sched/MainThreadQueue.h"
#include "platform/store/Settings.h"

class AdNetworkWorker;
class BannerView;
class FullScreenAd;

class AdNetwork : public std::enable_shared_from_this<AdNetwork> {
public:
    using ReportId = uint64_t;
    using InitCompleteHandler = std::function<void(const InitializationStatus&)>;
    using LoadAnswer = std::function<void(const AdError* error)>;  // null error: the load filled
    using RewardHandler = std::function<void(const Reward&)>;

    // What the network has been asked and has done, for the log and for tests.
    struct Stats {
        int initialiseCalls = 0;       // MobileAds::Initialize calls
        int interstitialRequests = 0;  // interstitial loads asked for
        int rewardedRequests = 0;      // rewarded loads asked for
        int bannerRequests = 0;        // banner loads asked for
        int impressions = 0;           // full-screen advertisements put on screen
    };

    AdNetworkSettings settings;  // read at every request; fill rate clamped to 0..1, times to >= 0
    int screenWidth = 1080;      // the screen banners are sized for; pixels, default 1080 (portrait), > 0
    int screenHeight = 1920;     // pixels, default 1920, > 0; the front end writes its window's size

    AdNetwork(const Time& clock, MainThreadQueuePtr queue, AdNetworkSettings settings);
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // Initialisation completes after the load latency; every caller's handler runs once, also
    // for calls made after it finished. With neverInitialise nothing is ever reported.
    void Initialize(InitCompleteHandler onComplete);
    bool initialised() const { return initState_ == InitState::Done; }

    // The front end's view: the full-screen advertisement on screen, or null, and its close
    // control. Closing a rewarded advertisement before its show duration forfeits the reward.
    const FullScreenAd* showingAd() const;
    // Unscaled seconds the advertisement on screen has been up (0 with none), and how long it
    // stays unless closed; a front end draws the countdown from them.
    double showingSeconds() const;
    double showDuration() const;
    void CloseShowingAd();
    // Banners not destroyed, in creation order; a front end draws those loaded and visible.
    std::vector<std::shared_ptr<BannerView>> banners() const;

    const Stats& stats() const { return stats_; }

    // Used by the SDK classes.
    // Answers a load after the load latency; the id cancels the answer.
    ReportId RequestLoad(AdFormat format, LoadAnswer answer);
    void Present(std::shared_ptr<FullScreenAd> ad, RewardHandler onReward);
    void Withdraw(const FullScreenAd& ad);  // the advertisement was destroyed
    void AddBanner(const std::shared_ptr<BannerView>& banner);
    // Runs `report` on the main thread, through the worker and the queue, once `delaySeconds`
    // of unscaled time have passed. Cancel drops it if it has not run yet.
    ReportId Schedule(double delaySeconds, std::function<void()> report);
    void Cancel(ReportId id);

private:
    enum class InitState { NotStarted, Running, Done };
    struct Showing {
        std::shared_ptr<FullScreenAd> ad;
        RewardHandler onReward;
        bool grantsReward = false;  // drawn when the show began
        bool closing = false;       // the close control was used
        double since = 0;           // unscaled time the show began
        ReportId end = 0;           // the report that takes it off screen
    };

    std::optional<AdError> DrawLoadOutcome() const;
    void FinishInitialising();
    void ReportShowFailure(std::shared_ptr<FullScreenAd> ad, AdError error);
    void EndShow(bool watchedToTheEnd);
    void Deliver(ReportId id);
    void Tick();
    void PostTick();

    const Time& clock_;
    MainThreadQueuePtr queue_;
    std::unique_ptr<AdNetworkWorker> worker_;  // started with the first report
    std::unordered_map<ReportId, std::function<void()>> reports_;
    ReportId nextReport_ = 1;
    bool tickPosted_ = false;
    InitState initState_ = InitState::NotStarted;
    std::vector<InitCompleteHandler> initWaiters_;
    std::optional<Showing> showing_;
    std::vector<std::weak_ptr<BannerView>> banners_;
    Stats stats_;
};
