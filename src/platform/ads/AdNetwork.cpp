/*
 * Runs initialisation, loads and full-screen shows as delayed reports. Schedule stores a closure
 * under a fresh id and gives the worker just that id with its due time; Tick lets the worker post
 * the ids now due, and Deliver looks up the closure and runs it on the main thread. Cancelling
 * removes the closure, so an id already in the queue finds nothing to run. Present,
 * CloseShowingAd, Withdraw and EndShow share one slot for the show on screen, whose pending end
 * report must be cancelled whenever the show ends another way.
 */
#include "platform/ads/AdNetwork.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/ads/AdNetworkWorker.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ui/InputTap.h"
#include "platform/util/Random.h"

static double NonNegative(float seconds) { return std::max(0.0, static_cast<double>(seconds)); }

AdNetwork::AdNetwork(const Time& clock, MainThreadQueuePtr queue, AdNetworkSettings networkSettings)
    : settings(networkSettings), clock_(clock), queue_(std::move(queue)) {
    assert(queue_ && "the ad network reports through the main-thread queue");
}

AdNetwork::~AdNetwork() = default;

void AdNetwork::Initialize(InitCompleteHandler onComplete) {
    ++stats_.initialiseCalls;
    if (initState_ == InitState::Done) {
        Schedule(0, [onComplete = std::move(onComplete)] {
            if (onComplete) onComplete(InitializationStatus{});
        });
        return;
    }
    initWaiters_.push_back(std::move(onComplete));
    // Callers that arrive while initialisation is running just join the waiters, and the one
    // report already scheduled answers them all.
    if (initState_ == InitState::Running) return;
    initState_ = InitState::Running;
    if (settings.neverInitialise) return;
    Schedule(NonNegative(settings.loadLatencySeconds), [this] { FinishInitialising(); });
}

void AdNetwork::FinishInitialising() {
    // Done is set before the handlers run, so a handler that calls Initialize again gets its own
    // report instead of joining a list that has already been taken.
    initState_ = InitState::Done;
    std::vector<InitCompleteHandler> waiters = std::exchange(initWaiters_, {});
    for (InitCompleteHandler& handler : waiters) {
        if (handler) handler(InitializationStatus{});
    }
}

std::optional<AdError> AdNetwork::DrawLoadOutcome() const {
    if (settings.failLoad) return AdError(AdError::Code::NetworkError);
    const float fillRate = std::clamp(settings.fillRate, 0.0f, 1.0f);
    // A certain answer draws nothing, so the default settings leave the game's sequence alone.
    if (fillRate >= 1.0f) return std::nullopt;
    // With a fill rate of 0.3, a draw of 0.2 fills and a draw of 0.7 gives NoFill. A rate of 0
    // fails without using up a random number.
    if (fillRate > 0.0f && Random::value() < fillRate) return std::nullopt;
    return AdError(AdError::Code::NoFill);
}

AdNetwork::ReportId AdNetwork::RequestLoad(AdFormat format, LoadAnswer answer) {
    switch (format) {
        case AdFormat::Interstitial: ++stats_.interstitialRequests; break;
        case AdFormat::Rewarded: ++stats_.rewardedRequests; break;
        case AdFormat::Banner: ++stats_.bannerRequests; break;
    }
    // The outcome is drawn here, while the closure is built, so later changes to the settings do
    // not alter this load. The error pointer refers to the closure's own copy and is valid just
    // for the duration of the answer.
    return Schedule(NonNegative(settings.loadLatencySeconds), [outcome = DrawLoadOutcome(), answer = std::move(answer)] {
        answer(outcome ? &*outcome : nullptr);
    });
}

void AdNetwork::Present(std::shared_ptr<FullScreenAd> ad, RewardHandler onReward) {
    if (ad->destroyed_) return ReportShowFailure(std::move(ad), AdError(AdError::Code::Destroyed));
    if (ad->shown_) return ReportShowFailure(std::move(ad), AdError(AdError::Code::AlreadyShown));
    if (showing_) return ReportShowFailure(std::move(ad), AdError(AdError::Code::AnotherAdShowing));
    // Set after the check for another show, so an advertisement refused for that reason can be
    // presented again, while one that meets failShow is used up.
    ad->shown_ = true;
    if (settings.failShow) return ReportShowFailure(std::move(ad), AdError(AdError::Code::ShowFailed));

    ++stats_.impressions;
    Showing show;
    // Read before the move on the next line empties `ad`.
    show.grantsReward = ad->format() == AdFormat::Rewarded && settings.rewardEarned;
    show.ad = std::move(ad);
    show.since = clock_.unscaledTimeAsDouble;
    show.onReward = std::move(onReward);
    show.end = Schedule(NonNegative(settings.showDurationSeconds), [this] { EndShow(true); });
    showing_ = std::move(show);
}

void AdNetwork::ReportShowFailure(std::shared_ptr<FullScreenAd> ad, AdError error) {
    Schedule(0, [ad = std::move(ad), error = std::move(error)] {
        if (!ad->destroyed_) ad->OnAdFullScreenContentFailed.Invoke(error);
    });
}

void AdNetwork::EndShow(bool watchedToTheEnd) {
    if (!showing_) return;
    // The slot is emptied before any handler runs, so a handler can present the next advertisement
    // straight away. The local copy keeps this one alive until both handlers are done, and the
    // destroyed check comes after the reward because that handler may destroy it.
    Showing show = std::move(*showing_);
    showing_.reset();
    // The reward comes before the close, as the viewer earns it before dismissing the ad.
    if (watchedToTheEnd && show.grantsReward && show.onReward) show.onReward(Reward{});
    if (!show.ad->destroyed_) show.ad->OnAdFullScreenContentClosed.Invoke();
}

const FullScreenAd* AdNetwork::showingAd() const { return showing_ ? showing_->ad.get() : nullptr; }

double AdNetwork::showingSeconds() const {
    return showing_ ? std::max(0.0, clock_.unscaledTimeAsDouble - showing_->since) : 0.0;
}

double AdNetwork::showDuration() const { return NonNegative(settings.showDurationSeconds); }

void AdNetwork::CloseShowingAd() {
    // Comes before the check below, so a listener hears the close even when nothing is on screen.
    if (InputListener* heard = InputTap::Hear()) heard->OnAdClosed();
    if (!showing_ || showing_->closing) return;
    showing_->closing = true;
    // Replaces the timed end with an immediate one that grants no reward. If a 5 s show is closed
    // at 2 s, the report due at 5 s is dropped and the show stays in the slot until the new report
    // runs; the closing flag makes repeated closes in between harmless.
    Cancel(showing_->end);
    showing_->end = Schedule(0, [this] { EndShow(false); });
}

// Takes the show down without reward or close event. The identity check keeps the destruction of
// some other advertisement from ending the current show.
void AdNetwork::Withdraw(const FullScreenAd& ad) {
    if (!showing_ || showing_->ad.get() != &ad) return;
    Cancel(showing_->end);
    showing_.reset();
}

void AdNetwork::AddBanner(const std::shared_ptr<BannerView>& banner) {
    std::erase_if(banners_, [](const std::weak_ptr<BannerView>& held) { return held.expired(); });
    banners_.push_back(banner);
}

std::vector<std::shared_ptr<BannerView>> AdNetwork::banners() const {
    std::vector<std::shared_ptr<BannerView>> live;
    for (const std::weak_ptr<BannerView>& held : banners_) {
        std::shared_ptr<BannerView> banner = held.lock();
        if (banner && !banner->destroyed()) live.push_back(std::move(banner));
    }
    return live;
}

AdNetwork::ReportId AdNetwork::Schedule(double delaySeconds, std::function<void()> report) {
    // The worker is created here and not in the constructor, because weak_from_this() yields
    // nothing until a shared_ptr owns the network. The weak handle lets late deliveries pass by a
    // network that is gone.
    if (!worker_) {
        worker_ = std::make_unique<AdNetworkWorker>(queue_, [network = weak_from_this()](ReportId id) {
            if (std::shared_ptr<AdNetwork> live = network.lock()) live->Deliver(id);
        });
    }
    const ReportId id = nextReport_++;
    reports_.emplace(id, std::move(report));
    worker_->Schedule(id, clock_.unscaledTimeAsDouble + std::max(0.0, delaySeconds));
    if (!tickPosted_) PostTick();
    return id;
}

void AdNetwork::Cancel(ReportId id) {
    // An id that has run or was cancelled stops here. A stored report also implies that the worker
    // exists, so the next line has no null to fear.
    if (reports_.erase(id) == 0) return;
    worker_->Cancel(id);
}

void AdNetwork::Deliver(ReportId id) {
    auto found = reports_.find(id);
    if (found == reports_.end()) return;  // cancelled after the worker had posted it
    // Moved out and erased before the call, since the report may schedule others and so rehash the
    // map, or cancel its own id.
    std::function<void()> report = std::move(found->second);
    reports_.erase(found);
    report();
}

// While reports are outstanding, one tick rides the main-thread queue from frame to frame and
// tells the worker what time it is.
void AdNetwork::PostTick() {
    tickPosted_ = true;
    queue_->Post([network = weak_from_this()] {
        if (std::shared_ptr<AdNetwork> live = network.lock()) live->Tick();
    });
}

void AdNetwork::Tick() {
    // Cleared first: when nothing is left waiting the chain of ticks ends, and the next Schedule
    // sees the flag down and starts it again.
    tickPosted_ = false;
    if (worker_->Tick(clock_.unscaledTimeAsDouble) > 0) PostTick();
}
