/*
 * Exercises the interstitial, rewarded and banner managers against the ad network that belongs to
 * a test World. A test sets the network's settings, adds managers, starts them and moves time on
 * with Advance or Step, because the network's reports arrive only while the world runs. Outcomes
 * are then read from the request counters, the advertisement a manager holds, the captured log and
 * counters raised by callbacks. Managers are also reachable through a static Instance and take
 * their unit ids from the process-wide Settings, so a test that replaces the settings puts the
 * defaults back.
 */
#include "platform/ads/MobileAds.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"
#include "platform/store/Settings.h"
#include "services/AdBootstrap.h"
#include "services/AdManager.h"
#include "services/BannerManager.h"
#include "services/RewardedAdManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Loads answer at once and advertisements stay on screen for one second.
AdNetworkSettings QuickNetwork() {
    AdNetworkSettings settings;
    settings.loadLatencySeconds = 0;
    settings.showDurationSeconds = 1;
    return settings;
}

constexpr float kSettle = 0.1f;      // long enough for any report at zero latency to arrive
// One second on screen plus a 0.2 second margin. Tests that look at both sides of the closing
// split the same span into 0.9, when the advertisement is still up, and 0.3.
constexpr float kShowOver = 1.2f;    // past the show duration and the report that ends it

class AdManagers : public ::testing::Test {
protected:
    // Declared before the world, so it captures what is logged during the world's construction and
    // is destroyed after it. The network reference comes last because its initialiser needs the
    // finished world.
    LogCapture log;
    World world;
    AdNetwork& network = MobileAds::Of(world).network();

    // Runs before the test body, so a test can change single fields afterwards. Such changes have
    // to come before the load or show they are meant to affect.
    void SetUp() override { network.settings = QuickNetwork(); }

    // Puts each component on an object of its own. No frame has run when it returns, so work a
    // component leaves to its first frame is still outstanding.
    template <class T>
    T* Make(const char* name) {
        return world.CreateGameObject(name)->AddComponent<T>();
    }
    // One settling period covers both the initialisation and the load that follows it. The check
    // is EXPECT because gtest's ASSERT macros need a function returning void; after a failed load
    // the caller therefore still gets the manager, with a null interstitial.
    AdManager* ReadyAdManager() {
        AdManager* manager = Make<AdManager>("AdManager");
        manager->InitializeAds();
        world.Advance(kSettle);
        EXPECT_NE(manager->interstitial, nullptr);
        return manager;
    }
    // The rewarded counterpart, started through Initialize. Settings that affect only the show,
    // such as failShow or rewardEarned, can be set before this call, since the load still
    // succeeds.
    RewardedAdManager* ReadyRewardedManager() {
        RewardedAdManager* manager = Make<RewardedAdManager>("RewardedAdManager");
        manager->Initialize();
        world.Advance(kSettle);
        EXPECT_NE(manager->rewardedAd, nullptr);
        return manager;
    }
};

// --- Interstitial ------------------------------------------------------------------------

TEST_F(AdManagers, InterstitialLoadsOnlyAfterInitialisationCompletes) {
    AdManager* manager = Make<AdManager>("AdManager");
    // Instance is set as soon as the component is added, before any frame has run.
    EXPECT_EQ(AdManager::Instance.get(), manager);
    manager->InitializeAds();
    // Even at zero latency the completion is not reported inside the call. The checks before
    // Advance show that no load request goes out until that report has arrived.
    EXPECT_FALSE(manager->initialized());
    EXPECT_EQ(network.stats().interstitialRequests, 0);
    world.Advance(kSettle);
    EXPECT_TRUE(manager->initialized());
    EXPECT_FALSE(manager->loading());
    ASSERT_NE(manager->interstitial, nullptr);
    EXPECT_EQ(manager->interstitial->adUnitId(), Settings::Current().interstitialUnitId);
    EXPECT_TRUE(manager->IsInterstitialReady());
    EXPECT_EQ(network.stats().interstitialRequests, 1);
}

TEST_F(AdManagers, InitializeAdsAfterInitialisationDoesNothing) {
    AdManager* manager = ReadyAdManager();
    // Holding the pointer lets the last check tell the same advertisement from an equal but newly
    // loaded one.
    const std::shared_ptr<InterstitialAd> held = manager->interstitial;
    manager->InitializeAds();
    world.Advance(kSettle);
    EXPECT_EQ(network.stats().initialiseCalls, 1);
    EXPECT_EQ(network.stats().interstitialRequests, 1);
    EXPECT_EQ(manager->interstitial, held);
}

// A call made before the first has completed is passed on to the network, unlike one made after
// completion. Two initialise calls must still end in a single interstitial request, or a second
// load would compete with the first.
TEST_F(AdManagers, InitializeAdsWhileStartingAsksAgainButLoadsOnce) {
    AdManager* manager = Make<AdManager>("AdManager");
    manager->InitializeAds();
    manager->InitializeAds();
    world.Advance(kSettle);
    EXPECT_EQ(network.stats().initialiseCalls, 2);
    EXPECT_EQ(network.stats().interstitialRequests, 1);
}

// How ShowInterstitial's continuation runs: exactly once, whatever becomes of the advertisement.
struct ContinuationCase {
    // Becomes the suffix of the generated test name, so it must be unique in the table and use
    // only characters gtest accepts there, which rules out spaces.
    const char* name;
    bool fill;        // the load finds an advertisement
    bool failShow;    // showing it fails
    bool runsAtOnce;  // the continuation runs before ShowInterstitial returns
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class InterstitialContinuation : public AdManagers, public ::testing::WithParamInterface<ContinuationCase> {};

TEST_P(InterstitialContinuation, RunsExactlyOnce) {
    network.settings.fillRate = GetParam().fill ? 1.0f : 0.0f;
    network.settings.failShow = GetParam().failShow;
    AdManager* manager = Make<AdManager>("AdManager");
    manager->InitializeAds();
    world.Advance(kSettle);

    int runs = 0;
    manager->ShowInterstitial([&] { ++runs; });
    // Checked before time moves, which separates a continuation run inside the call from one that
    // waits for a report.
    EXPECT_EQ(runs, GetParam().runsAtOnce ? 1 : 0);
    world.Advance(kShowOver);
    EXPECT_EQ(runs, 1);
    // Three further seconds expose a late second run, for example from a close report following a
    // failure report.
    world.Advance(3);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(manager->hasPendingCallback());
}

// With NoneReady the fill rate is 0, so the load leaves nothing held and the counter is already 1
// when ShowInterstitial returns. In the other two cases it is 0 at that point and reaches 1 during
// the 1.2 seconds that follow.
INSTANTIATE_TEST_SUITE_P(Cases, InterstitialContinuation,
                         ::testing::Values(ContinuationCase{"Shown", true, false, false},
                                           ContinuationCase{"ShowFails", true, true, false},
                                           ContinuationCase{"NoneReady", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagers, ShownInterstitialRunsTheContinuationWhenItClosesThenLoadsTheNext) {
    AdManager* manager = ReadyAdManager();
    // The test's own reference keeps the object alive after the manager lets go of it. That allows
    // destroyed() to be read later and stops a new advertisement from reusing the address, which
    // would spoil the comparison at the end.
    const std::shared_ptr<InterstitialAd> shown = manager->interstitial;
    int runs = 0;
    manager->ShowInterstitial([&] { ++runs; });
    EXPECT_EQ(network.showingAd(), shown.get());
    // An advertisement on screen no longer counts as ready, although the manager was ready just
    // before the show.
    EXPECT_FALSE(manager->IsInterstitialReady());
    world.Advance(0.9f);
    EXPECT_EQ(runs, 0);
    // Brings the time since the show to 1.2 seconds, past the one second duration, so the close
    // has been reported.
    world.Advance(0.3f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(shown->destroyed());
    // The replacement load starts after the close and needs its own time to answer. The request
    // count of 2 is the first load plus this one.
    world.Advance(kSettle);
    EXPECT_EQ(network.stats().interstitialRequests, 2);
    ASSERT_NE(manager->interstitial, nullptr);
    EXPECT_NE(manager->interstitial, shown);
    EXPECT_TRUE(manager->IsInterstitialReady());
}

TEST_F(AdManagers, InterstitialClosedByTheViewerRunsTheContinuation) {
    AdManager* manager = ReadyAdManager();
    int runs = 0;
    manager->ShowInterstitial([&] { ++runs; });
    world.Step();
    // Closes the advertisement after a single frame. Only that frame and 0.1 seconds pass in all,
    // well under the one second duration, so the continuation must come from this close and not
    // from the time running out.
    network.CloseShowingAd();
    world.Advance(kSettle);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(network.showingAd(), nullptr);
}

TEST_F(AdManagers, InterstitialThatFailsToShowWarnsAndLoadsAgain) {
    // Affects showing only, so ReadyAdManager still gets its advertisement.
    network.settings.failShow = true;
    AdManager* manager = ReadyAdManager();
    const std::shared_ptr<InterstitialAd> failed = manager->interstitial;
    // A null continuation is accepted: the failure path has to warn, destroy and reload without
    // calling it.
    manager->ShowInterstitial(nullptr);
    world.Advance(kSettle);
    EXPECT_EQ(log.Count("Ad failed during show: The ad could not be shown."), 1);
    EXPECT_TRUE(failed->destroyed());
    EXPECT_EQ(network.stats().interstitialRequests, 2);
    EXPECT_NE(manager->interstitial, failed);
}

// ShowInterstitial with nothing held runs the continuation before returning and asks for a
// load, which goes out only from the initialised, idle state.
struct NothingHeldCase {
    const char* name;
    // Also decides whether the test waits at all; when false, ShowInterstitial is called on a
    // manager that was never started.
    bool initialise;    // InitializeAds was called and has completed
    bool loadPending;   // a load is still on its way
    int requestsAfter;  // interstitial loads asked for in all
};

class InterstitialWithNothingHeld : public AdManagers, public ::testing::WithParamInterface<NothingHeldCase> {};

TEST_P(InterstitialWithNothingHeld, RunsTheContinuationAtOnceAndAsksForALoadWhenIdle) {
    // Two seconds keeps the first load on its way while the test looks at it. Zero lets the load
    // finish within the settling time.
    network.settings.loadLatencySeconds = GetParam().loadPending ? 2.0f : 0.0f;
    network.settings.fillRate = 0;  // a completed load leaves nothing held
    AdManager* manager = Make<AdManager>("AdManager");
    if (GetParam().initialise) {
        // Initialisation takes as long as a load; step it through, leaving the first load pending.
        manager->InitializeAds();
        // Stops on the very frame that initialisation completes, since a longer Advance could also
        // finish the load. The limit of 4000 steps turns an initialisation that never completes
        // into a failed assertion instead of an endless loop.
        for (int i = 0; i < 4000 && !manager->initialized(); ++i) world.Step();
        ASSERT_TRUE(manager->initialized());
        if (!GetParam().loadPending) world.Advance(kSettle);
        // Confirms that the intended state was really reached; otherwise the request count below
        // could be right for the wrong reason.
        ASSERT_EQ(manager->loading(), GetParam().loadPending);
    }
    int runs = 0;
    manager->ShowInterstitial([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    // Read without advancing the world, so a request counted here was sent inside ShowInterstitial
    // itself.
    EXPECT_EQ(network.stats().interstitialRequests, GetParam().requestsAfter);
}

// Before initialisation the count stays 0. With a load outstanding the show adds nothing to the 1
// already sent. After a load without fill the manager is idle again, so the show sends another and
// 1 becomes 2.
INSTANTIATE_TEST_SUITE_P(Cases, InterstitialWithNothingHeld,
                         ::testing::Values(NothingHeldCase{"BeforeInitialisation", false, false, 0},
                                           NothingHeldCase{"WhileALoadIsOutstanding", true, true, 1},
                                           NothingHeldCase{"AfterAFailedLoad", true, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LoadFailureCase {
    const char* name;
    // True makes the load report an error; false makes it answer normally but with a fill rate of
    // 0.
    bool failLoad;
    const char* warning;
};

class InterstitialLoadFailure : public AdManagers, public ::testing::WithParamInterface<LoadFailureCase> {};

TEST_P(InterstitialLoadFailure, WarnsOnceAndWaitsForTheNextShowRequest) {
    network.settings.failLoad = GetParam().failLoad;
    // The two causes are kept apart: fill stays at 1 when the load is made to fail, so each case
    // can produce only its own warning.
    network.settings.fillRate = GetParam().failLoad ? 1.0f : 0.0f;
    AdManager* manager = Make<AdManager>("AdManager");
    manager->InitializeAds();
    // Far longer than a zero latency load needs, which leaves room for an automatic retry to show
    // up in the counts below.
    world.Advance(5);
    EXPECT_EQ(log.Count(GetParam().warning), 1);
    EXPECT_EQ(manager->interstitial, nullptr);
    EXPECT_FALSE(manager->loading());
    EXPECT_EQ(network.stats().interstitialRequests, 1);  // no retry of its own

    // Replaces the whole settings object, which clears the failure and the missing fill together.
    // The show then finds nothing held, and the load it asks for succeeds.
    network.settings = QuickNetwork();
    manager->ShowInterstitial(nullptr);
    world.Advance(kSettle);
    EXPECT_EQ(network.stats().interstitialRequests, 2);
    EXPECT_NE(manager->interstitial, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, InterstitialLoadFailure,
                         ::testing::Values(LoadFailureCase{"NetworkError", true, "Interstitial load failed: Network error."},
                                           LoadFailureCase{"NoFill", false, "Interstitial load failed: No fill."}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both managers must cope with a start that never finishes. An interstitial show still lets the
// game go on by running its continuation, while a rewarded show runs nothing, because no reward
// was earned.
TEST_F(AdManagers, InitialisationThatNeverCompletesLeavesEveryShowAnImmediateContinuation) {
    network.settings.neverInitialise = true;
    AdManager* interstitials = Make<AdManager>("AdManager");
    RewardedAdManager* rewarded = Make<RewardedAdManager>("RewardedAdManager");
    interstitials->InitializeAds();
    rewarded->Initialize();
    world.Advance(5);

    int continued = 0, rewards = 0;
    for (int night = 0; night < 3; ++night) {
        interstitials->ShowInterstitial([&] { ++continued; });
        rewarded->Show([&] { ++rewards; });
        // Longer than an advertisement lasts, so one shown by mistake would have closed and raised
        // its counter before the next round.
        world.Advance(2);
    }
    EXPECT_EQ(continued, 3);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(network.showingAd(), nullptr);
    EXPECT_EQ(network.stats().interstitialRequests, 0);
    EXPECT_EQ(network.stats().rewardedRequests, 0);
    EXPECT_FALSE(interstitials->IsInterstitialReady());
}

// --- Rewarded ----------------------------------------------------------------------------

TEST_F(AdManagers, RewardedShowWithNothingLoadedShowsNothingThenThePressAfterTheLoadDoes) {
    network.settings.failLoad = true;
    RewardedAdManager* manager = Make<RewardedAdManager>("RewardedAdManager");
    manager->Initialize();
    world.Advance(kSettle);
    EXPECT_EQ(log.Count("Rewarded load failed: Network error."), 1);

    // Applies to the load that the next Show asks for; the failed one is already over.
    network.settings.failLoad = false;
    int rewards = 0;
    manager->Show([&] { ++rewards; });
    EXPECT_EQ(network.showingAd(), nullptr);
    // The action is dropped, not kept for later. If it were kept, the load arriving afterwards
    // could reward a press that showed nothing.
    EXPECT_FALSE(manager->hasRewardCallback());
    EXPECT_EQ(network.stats().rewardedRequests, 2);
    // Long enough for the new load to arrive and for an advertisement shown by itself to finish,
    // so zero rewards proves that a load alone triggers no show.
    world.Advance(kShowOver);
    EXPECT_EQ(rewards, 0);
    ASSERT_NE(manager->rewardedAd, nullptr);

    // Both presses raise the same counter, so the final value of 1 also shows that the first
    // action never ran.
    manager->Show([&] { ++rewards; });
    EXPECT_EQ(network.showingAd(), manager->rewardedAd.get());
    world.Advance(kShowOver);
    EXPECT_EQ(rewards, 1);
    world.Advance(3);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdManagers, RewardEarnedRunsTheActionOnceThenTheNextAdLoads) {
    RewardedAdManager* manager = ReadyRewardedManager();
    // Kept so that the shown advertisement can be asked about, and told apart from its successor,
    // after the manager has moved on.
    const std::shared_ptr<RewardedAd> shown = manager->rewardedAd;
    int rewards = 0;
    manager->Show([&] { ++rewards; });
    world.Advance(0.9f);
    EXPECT_EQ(rewards, 0);
    world.Advance(0.3f);
    EXPECT_EQ(rewards, 1);
    // The action is released once used, so the next advertisement cannot run it again.
    EXPECT_FALSE(manager->hasRewardCallback());
    EXPECT_TRUE(shown->destroyed());
    world.Advance(kSettle);
    EXPECT_EQ(network.stats().rewardedRequests, 2);
    EXPECT_NE(manager->rewardedAd, nullptr);
    EXPECT_NE(manager->rewardedAd, shown);
}

TEST_F(AdManagers, RewardedClosedWithoutTheRewardNeverRunsTheActionAndLoadsTheNext) {
    // The advertisement will run its full second and close, but the network reports no reward for
    // it.
    network.settings.rewardEarned = false;
    RewardedAdManager* manager = ReadyRewardedManager();
    const std::shared_ptr<RewardedAd> shown = manager->rewardedAd;
    int rewards = 0;
    manager->Show([&] { ++rewards; });
    // 1.2 seconds for the show and 0.1 for the replacement load, 1.3 in all.
    world.Advance(kShowOver + kSettle);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(network.stats().rewardedRequests, 2);
    ASSERT_NE(manager->rewardedAd, nullptr);
    EXPECT_NE(manager->rewardedAd, shown);

    // The next press shows the new advertisement with its own action only.
    network.settings.rewardEarned = true;
    // A separate counter reveals a leftover action: if the first one had survived the unrewarded
    // close, this show would raise rewards as well.
    int nextRewards = 0;
    manager->Show([&] { ++nextRewards; });
    world.Advance(kShowOver);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(nextRewards, 1);
}

TEST_F(AdManagers, RewardedClosedEarlyByTheViewerEarnsNothing) {
    RewardedAdManager* manager = ReadyRewardedManager();
    int rewards = 0;
    manager->Show([&] { ++rewards; });
    // Half of the one second duration. The three seconds after the close would expose a reward
    // still granted when the full time is up.
    world.Advance(0.5f);
    network.CloseShowingAd();
    world.Advance(3);
    EXPECT_EQ(rewards, 0);
    EXPECT_NE(manager->rewardedAd, nullptr);  // the next one
}

TEST_F(AdManagers, RewardedThatFailsToShowDropsTheActionSilentlyAndLoadsAgain) {
    network.settings.failShow = true;
    RewardedAdManager* manager = ReadyRewardedManager();
    const std::shared_ptr<RewardedAd> failed = manager->rewardedAd;
    // Drops what was logged while loading, so the check for an empty log covers only the show.
    // Unlike the interstitial manager, this one writes no warning when a show fails.
    log.Clear();
    int rewards = 0;
    manager->Show([&] { ++rewards; });
    world.Advance(kSettle);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(manager->hasRewardCallback());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(failed->destroyed());
    EXPECT_EQ(network.stats().rewardedRequests, 2);
    world.Advance(3);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdManagers, RewardedLoadWithoutFillWarns) {
    network.settings.fillRate = 0;
    RewardedAdManager* manager = Make<RewardedAdManager>("RewardedAdManager");
    manager->Initialize();
    world.Advance(3);
    EXPECT_EQ(log.Count("Rewarded load failed: No fill."), 1);
    // Still 1 after three seconds: a load without fill is not repeated unasked.
    EXPECT_EQ(network.stats().rewardedRequests, 1);
}

TEST_F(AdManagers, BootstrapInitialisesTheRewardedManagerAtItsFirstFrame) {
    RewardedAdManager* manager = Make<RewardedAdManager>("RewardedAdManager");
    Make<AdBootstrap>("AdBootstrap");
    // Adding the two components starts nothing. The bootstrap looks for the manager at its first
    // frame, so the manager has to be in the world by then.
    EXPECT_EQ(network.stats().initialiseCalls, 0);
    world.Step();
    EXPECT_EQ(network.stats().initialiseCalls, 1);
    world.Advance(kSettle);
    EXPECT_TRUE(manager->initialized());
    EXPECT_NE(manager->rewardedAd, nullptr);
}

TEST_F(AdManagers, BootstrapWithoutARewardedManagerLeavesRewardedAdsUninitialised) {
    Make<AdBootstrap>("AdBootstrap");
    world.Advance(kSettle);
    EXPECT_TRUE(log.Contains("AdBootstrap found no RewardedAdManager; add one to the scene so rewarded ads can load."));
    // Without a manager the bootstrap does not initialise the SDK itself; it only logs the hint.
    EXPECT_EQ(network.stats().initialiseCalls, 0);
}

// --- Banner ------------------------------------------------------------------------------

// Reaches the banner's creation step, which the manager otherwise takes only at its first frame.
class ProbeBannerManager : public BannerManager {
public:
    using BannerManager::CreateAndShowBanner;
};

TEST_F(AdManagers, BannerIsCreatedAtTheFirstFrameAndShowsItselfOnceLoaded) {
    // Half a second of latency opens a gap in which the banner exists but is not loaded, so
    // creation and display can be checked separately.
    network.settings.loadLatencySeconds = 0.5f;
    BannerManager* manager = Make<BannerManager>("BannerManager");
    EXPECT_EQ(manager->bannerView, nullptr);
    world.Step();
    ASSERT_NE(manager->bannerView, nullptr);
    EXPECT_EQ(manager->bannerView->adUnitId(), Settings::Current().bannerUnitId);
    EXPECT_EQ(manager->bannerView->position(), AdPosition::Bottom);
    EXPECT_EQ(manager->bannerView->size().width, network.screenWidth);
    EXPECT_FALSE(manager->bannerView->visible());
    EXPECT_FALSE(network.initialised());  // the banner waits for no initialisation
    // 0.6 seconds passes the 0.5 second latency. No ShowBanner call is needed, as the finished
    // load makes the view visible.
    world.Advance(0.6f);
    EXPECT_TRUE(manager->bannerView->loaded());
    EXPECT_TRUE(manager->bannerView->visible());
}

TEST_F(AdManagers, BannerLoadFailureWarnsAndDoesNotRetry) {
    network.settings.failLoad = true;
    BannerManager* manager = Make<BannerManager>("BannerManager");
    world.Advance(5);
    EXPECT_EQ(log.Count("Banner load failed: Network error."), 1);
    EXPECT_EQ(network.stats().bannerRequests, 1);
    // The view outlives its failed load: it stays held but hidden, and the count of 1 after five
    // seconds shows that nothing asks again.
    ASSERT_NE(manager->bannerView, nullptr);
    EXPECT_FALSE(manager->bannerView->visible());
}

TEST_F(AdManagers, SecondBannerCreationWhileOneExistsDoesNothing) {
    ProbeBannerManager* manager = Make<ProbeBannerManager>("BannerManager");
    world.Advance(kSettle);
    const std::shared_ptr<BannerView> banner = manager->bannerView;
    ASSERT_NE(banner, nullptr);
    // The first frame has already created a view, so this direct call must neither replace it nor
    // send a second request. A replacement would leave two banners registered with the network.
    manager->CreateAndShowBanner();
    world.Advance(kSettle);
    EXPECT_EQ(manager->bannerView, banner);
    EXPECT_EQ(network.stats().bannerRequests, 1);
    EXPECT_EQ(network.banners().size(), 1u);
}

TEST_F(AdManagers, BannerShowHideAndDestroy) {
    BannerManager* manager = Make<BannerManager>("BannerManager");
    manager->ShowBanner();  // nothing to act on yet
    manager->HideBanner();
    // With no view yet, all three calls are no-ops. Destroying at this point does not cancel the
    // creation at the first frame, which the next Advance still brings about.
    manager->DestroyBanner();
    world.Advance(kSettle);
    const std::shared_ptr<BannerView> banner = manager->bannerView;
    ASSERT_TRUE(banner && banner->visible());
    manager->HideBanner();
    EXPECT_FALSE(banner->visible());
    manager->ShowBanner();
    EXPECT_TRUE(banner->visible());
    manager->DestroyBanner();
    // The manager lets go of the view, and the network drops it from its list; the test's own
    // reference is what still allows destroyed() to be read.
    EXPECT_EQ(manager->bannerView, nullptr);
    EXPECT_TRUE(banner->destroyed());
    EXPECT_TRUE(network.banners().empty());
}

// --- One manager of each kind for the whole run ------------------------------------------

// A scene that brings all four components, as the game scene does.
int RegisterAdScene(World& world) {
    // The builder runs on each load of the scene, so loading it twice makes a second set of all
    // four components.
    return world.RegisterScene("Game", [](World& w) {
        w.CreateGameObject("AdManager")->AddComponent<AdManager>();
        w.CreateGameObject("RewardedAdManager")->AddComponent<RewardedAdManager>();
        w.CreateGameObject("BannerManager")->AddComponent<BannerManager>();
        w.CreateGameObject("AdBootstrap")->AddComponent<AdBootstrap>();
    });
}

TEST_F(AdManagers, LaterSceneManagersRemoveThemselvesAndTheFirstKeepTheirAds) {
    const int scene = RegisterAdScene(world);
    world.LoadScene(scene);
    AdManager* interstitials = AdManager::Instance.get();
    RewardedAdManager* rewarded = RewardedAdManager::Instance.get();
    BannerManager* banners = BannerManager::Instance.get();
    ASSERT_TRUE(interstitials && rewarded && banners);
    // Only the interstitial manager is started by hand; the bootstrap in the scene starts the
    // rewarded one, and the banner needs no start.
    interstitials->InitializeAds();
    world.Advance(kSettle);
    const std::shared_ptr<InterstitialAd> interstitial = interstitials->interstitial;
    const std::shared_ptr<RewardedAd> rewardedAd = rewarded->rewardedAd;
    const std::shared_ptr<BannerView> banner = banners->bannerView;
    ASSERT_TRUE(interstitial && rewardedAd && banner);

    world.LoadScene(scene);
    // The first manager survives the scene change, so it and the newcomer exist side by side until
    // the frame ends.
    EXPECT_EQ(world.FindObjectsOfType<AdManager>().size(), 2u);  // the copy goes at the frame's end
    world.Step();
    // Gives a copy that had wrongly stayed alive time to send requests, which the counts below
    // would then show.
    world.Advance(kSettle);

    ASSERT_EQ(world.FindObjectsOfType<AdManager>().size(), 1u);
    ASSERT_EQ(world.FindObjectsOfType<RewardedAdManager>().size(), 1u);
    ASSERT_EQ(world.FindObjectsOfType<BannerManager>().size(), 1u);
    EXPECT_EQ(AdManager::Instance.get(), interstitials);
    EXPECT_EQ(RewardedAdManager::Instance.get(), rewarded);
    EXPECT_EQ(BannerManager::Instance.get(), banners);
    EXPECT_EQ(interstitials->interstitial, interstitial);
    EXPECT_EQ(rewarded->rewardedAd, rewardedAd);
    EXPECT_EQ(banners->bannerView, banner);
    EXPECT_TRUE(interstitials->initialized());
    EXPECT_EQ(network.stats().interstitialRequests, 1);
    EXPECT_EQ(network.stats().bannerRequests, 1);  // the removed copy made no banner
    EXPECT_EQ(network.banners().size(), 1u);
    // The bootstrap does not carry over between scenes. One is found because the old one went with
    // its scene and the new scene brought another.
    EXPECT_EQ(world.FindObjectsOfType<AdBootstrap>().size(), 1u);  // the scene's own, renewed
}

TEST_F(AdManagers, UnitIdsComeFromTheSettings) {
    Settings custom;
    custom.interstitialUnitId = "house/interstitial";
    custom.rewardedUnitId = "house/rewarded";
    custom.bannerUnitId = "house/banner";
    Settings::SetCurrent(custom);
    AdManager* interstitials = Make<AdManager>("AdManager");
    RewardedAdManager* rewarded = Make<RewardedAdManager>("RewardedAdManager");
    BannerManager* banners = Make<BannerManager>("BannerManager");
    // Restored before anything is loaded. The ids still have to be the custom ones, which shows
    // that a manager takes its id when it is added and does not read the settings again at load
    // time.
    Settings::SetCurrent(Settings{});

    EXPECT_EQ(interstitials->interstitialID, "house/interstitial");
    EXPECT_EQ(rewarded->rewardedID, "house/rewarded");
    EXPECT_EQ(banners->bannerID, "house/banner");
    interstitials->InitializeAds();
    rewarded->Initialize();
    world.Advance(kSettle);
    ASSERT_TRUE(interstitials->interstitial && rewarded->rewardedAd && banners->bannerView);
    EXPECT_EQ(interstitials->interstitial->adUnitId(), "house/interstitial");
    EXPECT_EQ(rewarded->rewardedAd->adUnitId(), "house/rewarded");
    EXPECT_EQ(banners->bannerView->adUnitId(), "house/banner");
}

// Needs no fixture: the id is there as soon as the component is added, and since no frame runs, no
// banner is requested.
TEST(AdManagerDefaults, UnitIdsDefaultToTheSdkTestUnits) {
    World world;
    BannerManager* banners = world.CreateGameObject("BannerManager")->AddComponent<BannerManager>();
    EXPECT_EQ(banners->bannerID, "ca-app-pub-3940256099942544/6300978111");
}

}  // namespace
