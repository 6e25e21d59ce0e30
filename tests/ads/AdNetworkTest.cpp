/*
 * Drives the ad network owned by a World through its load, show, close and destroy calls, and
 * checks which callbacks arrive, how often and in which frame. Time moves only when a test steps
 * the world, advances it or drains its main-thread queue, so results are deterministic although
 * the network posts its reports from a thread of its own. With zero latency a request takes two
 * drains: the first hands the clock to the network, the second delivers the answer. Tests
 * therefore issue a call, step, then inspect counters, and several advance further to prove
 * nothing is reported twice. Settings are changed before the call they should affect.
 */
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdSize.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/RewardedAd.h"
#include "platform/core/World.h"
#include "platform/util/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Answers at once and shows for two seconds, so tests step few frames.
AdNetworkSettings QuickNetwork() {
    // Settings not assigned here keep their defaults. Zero latency does not make a load
    // synchronous: its answer still arrives through the queue on a later frame.
    AdNetworkSettings settings;
    settings.loadLatencySeconds = 0;
    settings.showDurationSeconds = 2;
    return settings;
}

// GoogleTest builds a new fixture for each test, so each gets its own World and network, with
// statistics starting afresh. The helpers wrap the asynchronous loads, so a test can begin with an
// advertisement already in hand.
class AdNetworkTest : public ::testing::Test {
protected:
    World world;
    // Must stay declared below world: members are initialised in declaration order, and this
    // reference is taken from that World.
    AdNetwork& network = MobileAds::Of(world).network();

    void SetUp() override { network.settings = QuickNetwork(); }

    // Steps until done() holds; false after maxFrames frames without it.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        // The condition is tested before each step, so no frame runs when it already holds. The
        // final call also catches a condition met by the very last step.
        for (int i = 0; i < maxFrames && !done(); ++i) world.Step();
        return done();
    }

    // What one load has reported so far. Counting answers separately tells "not answered yet" from
    // "answered with an error", since ad is null in both.
    struct Loaded {
        std::shared_ptr<InterstitialAd> ad;
        std::optional<std::string> error;
        int answers = 0;
    };
    // Returns before the answer is in; the caller has to step the world. The callback holds its
    // own shared_ptr to the result, so it can still write there after the caller has dropped its
    // copy.
    std::shared_ptr<Loaded> LoadInterstitial() {
        auto result = std::make_shared<Loaded>();
        InterstitialAd::Load(world, "unit/interstitial", AdRequest(),
                             [result](std::shared_ptr<InterstitialAd> ad, const AdError* error) {
                                 ++result->answers;
                                 result->ad = std::move(ad);
                                 // The text is copied out, so the result does not depend on the
                                 // AdError object outliving the callback.
                                 if (error) result->error = error->GetMessage();
                             });
        return result;
    }
    std::shared_ptr<InterstitialAd> LoadedInterstitial() {
        auto result = LoadInterstitial();
        // EXPECT rather than ASSERT, because a fatal assertion only compiles in a function
        // returning void. After a timeout or a failed load the caller receives null.
        EXPECT_TRUE(StepUntil([&] { return result->answers > 0; }));
        return result->ad;
    }
    std::shared_ptr<RewardedAd> LoadedRewarded() {
        std::shared_ptr<RewardedAd> loaded;
        RewardedAd::Load(world, "unit/rewarded", AdRequest(),
                         [&loaded](std::shared_ptr<RewardedAd> ad, const AdError*) { loaded = std::move(ad); });
        EXPECT_TRUE(StepUntil([&] { return loaded != nullptr; }));
        return loaded;
    }
};

// The tutorial of the SDK: start it, load an interstitial, show it, and it closes by itself.
TEST_F(AdNetworkTest, HelloInterstitial) {
    bool ready = false;
    MobileAds::Initialize(world, [&](const InitializationStatus& status) { ready = status.ready; });
    ASSERT_TRUE(StepUntil([&] { return ready; }));

    std::shared_ptr<InterstitialAd> ad = LoadedInterstitial();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->adUnitId(), "unit/interstitial");
    int closed = 0;
    ad->OnAdFullScreenContentClosed += [&] { ++closed; };
    ASSERT_TRUE(ad->CanShowAd());
    ad->Show();
    // The ad occupies the screen as soon as Show returns, with no frame in between; only its
    // closing needs time to pass.
    EXPECT_EQ(network.showingAd(), ad.get());
    ASSERT_TRUE(StepUntil([&] { return closed > 0; }));
    EXPECT_EQ(network.showingAd(), nullptr);
    // Closing does not make the ad showable again: one load serves one showing.
    EXPECT_FALSE(ad->CanShowAd());
}

// Pins the two-frame round trip for zero latency. The thread id matters because the report is
// posted from the network's thread, yet the handler has to run on the thread that steps the world.
TEST_F(AdNetworkTest, ReportsArriveThroughTheQueueOnALaterFrameOnTheMainThread) {
    int completions = 0;
    std::thread::id handledOn;
    MobileAds::Initialize(world, [&](const InitializationStatus&) {
        ++completions;
        handledOn = std::this_thread::get_id();
    });
    EXPECT_EQ(completions, 0);  // never inside the call
    world.Step();               // this frame's queue hands the clock to the network
    EXPECT_EQ(completions, 0);
    world.Step();               // the network's report, posted by its thread, is drained here
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(handledOn, std::this_thread::get_id());
    world.Advance(1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(network.initialised());
}

// The round trip depends on the main-thread queue alone: two drains with no world step do the same
// work as two frames.
TEST_F(AdNetworkTest, DrainingTheQueueAloneDeliversAReport) {
    auto result = LoadInterstitial();
    world.mainThreadQueue()->Drain();
    EXPECT_EQ(result->answers, 0);
    world.mainThreadQueue()->Drain();
    EXPECT_EQ(result->answers, 1);
    EXPECT_NE(result->ad, nullptr);
}

TEST_F(AdNetworkTest, LatencyRunsOnTheUnscaledClockEvenWhenTheGameIsPaused) {
    network.settings.loadLatencySeconds = 0.5f;
    // A time scale of 0 stops scaled game time, so a latency measured on it would never end. On
    // the unscaled clock 0.45 s is still short of the 0.5 s latency, and 0.55 s is past it.
    world.time().timeScale = 0;
    auto result = LoadInterstitial();
    world.Advance(0.45f);
    EXPECT_EQ(result->answers, 0);
    world.Advance(0.1f);
    EXPECT_EQ(result->answers, 1);
}

// A stuck initialisation is silent: the callback is not called with a failure either. Code that
// waits for it therefore needs a way on without an answer.
TEST_F(AdNetworkTest, InitialisationThatNeverCompletesReportsNothing) {
    network.settings.neverInitialise = true;
    int completions = 0;
    MobileAds::Initialize(world, [&](const InitializationStatus&) { ++completions; });
    world.Advance(10);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(network.initialised());
}

TEST_F(AdNetworkTest, EveryInitialiseCallIsAnsweredOnceAlsoAfterItFinished) {
    network.settings.loadLatencySeconds = 0.5f;
    int first = 0, second = 0, late = 0;
    MobileAds::Initialize(world, [&](const InitializationStatus&) { ++first; });
    // The second call comes 0.2 s into a 0.5 s initialisation. A latency of its own would end near
    // 0.7 s, so finding it answered in the same frame as the first proves that both share one run.
    world.Advance(0.2f);
    MobileAds::Initialize(world, [&](const InitializationStatus&) { ++second; });
    ASSERT_TRUE(StepUntil([&] { return first > 0; }));
    EXPECT_EQ(second, 1);  // the second call waited for the same initialisation
    MobileAds::Initialize(world, [&](const InitializationStatus&) { ++late; });
    // Even with initialisation finished, the answer is not given inside the call, so callers can
    // rely on one order of events in both situations.
    EXPECT_EQ(late, 0);
    ASSERT_TRUE(StepUntil([&] { return late > 0; }));
    world.Advance(1);
    EXPECT_EQ(first + second + late, 3);
    EXPECT_EQ(network.stats().initialiseCalls, 3);
}

// One row of network settings and the answer they must lead to, applied to interstitial and
// rewarded loads alike.
struct LoadCase {
    const char* name;
    float fillRate;
    bool failLoad;
    const char* error;  // null: the load fills
};

class AdNetworkLoadOutcome : public AdNetworkTest, public ::testing::WithParamInterface<LoadCase> {};

// Both formats are requested under the same settings, and each must be answered once, with either
// an ad or an error and never both or neither.
TEST_P(AdNetworkLoadOutcome, AnswersWithExactlyOneOfAdvertisementAndError) {
    network.settings.fillRate = GetParam().fillRate;
    network.settings.failLoad = GetParam().failLoad;

    auto interstitial = LoadInterstitial();
    std::shared_ptr<RewardedAd> rewarded;
    std::optional<std::string> rewardedError;
    int rewardedAnswers = 0;
    RewardedAd::Load(world, "unit/rewarded", AdRequest(), [&](std::shared_ptr<RewardedAd> ad, const AdError* error) {
        ++rewardedAnswers;
        rewarded = std::move(ad);
        if (error) rewardedError = error->GetMessage();
    });
    world.Advance(1);

    EXPECT_EQ(interstitial->answers, 1);
    EXPECT_EQ(rewardedAnswers, 1);
    if (GetParam().error) {
        EXPECT_EQ(interstitial->ad, nullptr);
        EXPECT_EQ(interstitial->error, GetParam().error);
        EXPECT_EQ(rewarded, nullptr);
        EXPECT_EQ(rewardedError, GetParam().error);
    } else {
        ASSERT_NE(interstitial->ad, nullptr);
        EXPECT_FALSE(interstitial->error);
        EXPECT_TRUE(interstitial->ad->CanShowAd());
        ASSERT_NE(rewarded, nullptr);
        EXPECT_FALSE(rewardedError);
        EXPECT_EQ(rewarded->format(), AdFormat::Rewarded);
    }
    EXPECT_EQ(network.stats().interstitialRequests, 1);
    EXPECT_EQ(network.stats().rewardedRequests, 1);
}

// The third row keeps the fill rate at 1, so its error can only come from failLoad. The name of a
// row becomes part of the test name, so it must be unique and contain only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AdNetworkLoadOutcome,
                         ::testing::Values(LoadCase{"Fills", 1.0f, false, nullptr},
                                           LoadCase{"NeverFills", 0.0f, false, "No fill."},
                                           LoadCase{"FailsTheLoad", 1.0f, true, "Network error."}),
                         [](const auto& info) { return std::string(info.param.name); });

// Whether a load fills is drawn from the game's random generator, so the same seed must repeat the
// same pattern over 24 loads. The two counts rule out a trivial pass in which the loads all fill
// or all fail.
TEST_F(AdNetworkTest, PartialFillFollowsTheGameSeed) {
    network.settings.fillRate = 0.5f;
    auto outcomes = [&] {
        Random::InitState(1234);
        std::vector<std::shared_ptr<Loaded>> loads;
        for (int i = 0; i < 24; ++i) loads.push_back(LoadInterstitial());
        world.Advance(0.5f);
        std::vector<bool> filled;
        for (const auto& load : loads) filled.push_back(load->ad != nullptr);
        return filled;
    };
    const std::vector<bool> first = outcomes();
    EXPECT_EQ(outcomes(), first);
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

// A load whose outcome is certain must not use up a random number, or requesting ads would shift
// the game's own random results. The value after two such loads has to equal the first one drawn
// from the same seed.
TEST_F(AdNetworkTest, CertainFillLeavesTheGameRandomSequenceAlone) {
    Random::InitState(99);
    const float expected = Random::value();
    Random::InitState(99);
    LoadInterstitial();
    network.settings.fillRate = 0;
    LoadInterstitial();
    EXPECT_EQ(Random::value(), expected);
}

TEST_F(AdNetworkTest, ShownAdStaysForItsShowDurationThenClosesOnce) {
    std::shared_ptr<InterstitialAd> ad = LoadedInterstitial();
    int closed = 0;
    ad->OnAdFullScreenContentClosed += [&] { ++closed; };
    ad->Show();
    // The impression is counted at Show, not when the ad closes.
    EXPECT_EQ(network.stats().impressions, 1);
    // The show lasts 2 s: at 1.9 s the ad is still up, at 2.1 s it has closed, and 3 s more bring
    // no second close.
    world.Advance(1.9f);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(network.showingAd(), ad.get());
    world.Advance(0.2f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(network.showingAd(), nullptr);
    world.Advance(3);
    EXPECT_EQ(closed, 1);
}

// Both handlers write to one journal, because separate counters could not show their order. The
// entry "reward reward" is the prefix followed by the reward type, which is itself "reward".
TEST_F(AdNetworkTest, RewardedAdGrantsItsRewardJustBeforeItCloses) {
    std::shared_ptr<RewardedAd> ad = LoadedRewarded();
    std::vector<std::string> journal;
    ad->OnAdFullScreenContentClosed += [&] { journal.push_back("closed"); };
    ad->Show([&](const Reward& reward) { journal.push_back("reward " + reward.type); });
    world.Advance(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"reward reward", "closed"}));
}

TEST_F(AdNetworkTest, RewardedAdSetNotToRewardOnlyCloses) {
    network.settings.rewardEarned = false;
    std::shared_ptr<RewardedAd> ad = LoadedRewarded();
    int rewards = 0, closed = 0;
    ad->OnAdFullScreenContentClosed += [&] { ++closed; };
    ad->Show([&](const Reward&) { ++rewards; });
    world.Advance(3);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdNetworkTest, ClosingEarlyForfeitsTheReward) {
    std::shared_ptr<RewardedAd> ad = LoadedRewarded();
    int rewards = 0, closed = 0;
    ad->OnAdFullScreenContentClosed += [&] { ++closed; };
    ad->Show([&](const Reward&) { ++rewards; });
    // Only 0.5 s of the 2 s have passed, so the reward is not yet earned.
    world.Advance(0.5f);
    network.CloseShowingAd();
    network.CloseShowingAd();  // a second press while it goes changes nothing
    EXPECT_EQ(network.showingAd(), ad.get());  // it leaves when the network reports it
    world.Step();
    world.Step();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(network.showingAd(), nullptr);
    // Runs past the moment the ad would have closed by itself, to show that the early close
    // cancelled both the reward and the regular closing.
    world.Advance(3);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closed, 1);
}

// failShow leaves loading alone, so the ad arrives normally and fails only at Show. The failure is
// reported on a later frame, counts no impression and still uses up the ad.
TEST_F(AdNetworkTest, FailedShowRaisesTheFailureAndNeverReachesTheScreen) {
    network.settings.failShow = true;
    std::shared_ptr<InterstitialAd> ad = LoadedInterstitial();
    std::vector<std::string> failures;
    int closed = 0;
    ad->OnAdFullScreenContentFailed += [&](const AdError& error) { failures.push_back(error.GetMessage()); };
    ad->OnAdFullScreenContentClosed += [&] { ++closed; };
    ad->Show();
    EXPECT_EQ(network.showingAd(), nullptr);
    EXPECT_TRUE(failures.empty());
    world.Advance(3);
    EXPECT_EQ(failures, (std::vector<std::string>{"The ad could not be shown."}));
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(network.stats().impressions, 0);
    EXPECT_FALSE(ad->CanShowAd());
}

// Two refusals with different results: the second ad is turned away because the screen is taken
// and stays usable, while the first is turned away because it has already been shown.
TEST_F(AdNetworkTest, OneFullScreenAdAtATimeAndEachShownOnce) {
    std::shared_ptr<InterstitialAd> first = LoadedInterstitial();
    std::shared_ptr<RewardedAd> second = LoadedRewarded();
    std::vector<std::string> failures;
    auto record = [&](const AdError& error) { failures.push_back(error.GetMessage()); };
    first->OnAdFullScreenContentFailed += record;
    second->OnAdFullScreenContentFailed += record;

    first->Show();
    second->Show(nullptr);
    world.Advance(3);  // the first closes
    first->Show();
    world.Advance(0.1f);
    EXPECT_EQ(failures, (std::vector<std::string>{"Another full-screen ad is already showing.",
                                                  "The ad has already been shown."}));
    EXPECT_TRUE(second->CanShowAd());  // refused, not consumed
}

// Destroy clears the screen within the call, whereas CloseShowingAd waits for the network's
// report. Afterwards the ad raises neither event, not even a failure for the further Show.
TEST_F(AdNetworkTest, DestroyedAdLeavesTheScreenSilently) {
    std::shared_ptr<InterstitialAd> ad = LoadedInterstitial();
    int events = 0;
    ad->OnAdFullScreenContentClosed += [&] { ++events; };
    ad->OnAdFullScreenContentFailed += [&](const AdError&) { ++events; };
    ad->Show();
    ad->Destroy();
    EXPECT_EQ(network.showingAd(), nullptr);
    EXPECT_FALSE(ad->CanShowAd());
    ad->Show();
    world.Advance(3);
    EXPECT_EQ(events, 0);
}

// Loading and visibility are independent: a loaded banner stays hidden until Show. The network
// lists the banner until Destroy, after which Show has no effect.
TEST_F(AdNetworkTest, BannerStaysHiddenUntilShownAndReportsItsLoad) {
    auto banner = BannerView::Create(world, "unit/banner", AdSize{320, 50}, AdPosition::Bottom);
    int loaded = 0;
    banner->OnBannerAdLoaded += [&] { ++loaded; };
    banner->LoadAd(AdRequest());
    EXPECT_EQ(loaded, 0);
    ASSERT_TRUE(StepUntil([&] { return loaded > 0; }));
    EXPECT_TRUE(banner->loaded());
    EXPECT_FALSE(banner->visible());
    banner->Show();
    EXPECT_TRUE(banner->visible());
    banner->Hide();
    EXPECT_FALSE(banner->visible());
    ASSERT_EQ(network.banners().size(), 1u);
    EXPECT_EQ(network.banners()[0], banner);
    banner->Destroy();
    banner->Show();
    EXPECT_FALSE(banner->visible());
    EXPECT_TRUE(network.banners().empty());
}

TEST_F(AdNetworkTest, BannerLoadFailureIsReported) {
    network.settings.failLoad = true;
    auto banner = BannerView::Create(world, "unit/banner", AdSize{}, AdPosition::Top);
    std::vector<std::string> failures;
    banner->OnBannerAdLoadFailed += [&](const AdError& error) { failures.push_back(error.GetMessage()); };
    banner->LoadAd(AdRequest());
    world.Advance(1);
    EXPECT_EQ(failures, (std::vector<std::string>{"Network error."}));
    EXPECT_FALSE(banner->loaded());
    EXPECT_EQ(network.stats().bannerRequests, 1);
}

// Destroy comes before any frame has run, so the load is still outstanding, and its answer must be
// dropped rather than raised on the dead banner.
TEST_F(AdNetworkTest, DestroyedBannerHearsNothingOfItsLoad) {
    auto banner = BannerView::Create(world, "unit/banner", AdSize{}, AdPosition::Bottom);
    int events = 0;
    banner->OnBannerAdLoaded += [&] { ++events; };
    banner->OnBannerAdLoadFailed += [&](const AdError&) { ++events; };
    banner->LoadAd(AdRequest());
    banner->Destroy();
    world.Advance(1);
    EXPECT_EQ(events, 0);
}

// A screen, the width asked for and the banner size that must result. AdSize::FullWidth as the
// request stands for the width of the screen.
struct SizeCase {
    int screenWidth, screenHeight, requested;
    AdSize expected;
};

class AdaptiveBannerSize : public AdNetworkTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(AdaptiveBannerSize, FollowsTheScreenWithinTheBannerLimits) {
    network.screenWidth = GetParam().screenWidth;
    network.screenHeight = GetParam().screenHeight;
    EXPECT_EQ(AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(world, GetParam().requested),
              GetParam().expected);
}

// Height follows width at 50 / 320 and is then limited. A width of 1080 gives 168 and is cut to
// 90; 360 gives 56.25 and becomes 56. A width of 800 would give 125, yet on a screen only 300 high
// the result is 50, so screen height limits it too.
INSTANTIATE_TEST_SUITE_P(Cases, AdaptiveBannerSize,
                         ::testing::Values(SizeCase{1080, 1920, AdSize::FullWidth, {1080, 90}},  // capped at 90
                                           SizeCase{320, 568, AdSize::FullWidth, {320, 50}},     // the classic banner
                                           SizeCase{1080, 1920, 360, {360, 56}},                 // 360 * 50 / 320
                                           SizeCase{800, 300, AdSize::FullWidth, {800, 50}}));   // short landscape screen

// Uses no fixture because the World has to be destroyed in the middle of the test. The counter and
// the kept ad are declared outside the inner block, so they can be checked once it is gone.
TEST(AdNetworkLifetime, ReportsOutstandingWhenTheWorldGoesAreDropped) {
    int answers = 0;
    std::shared_ptr<InterstitialAd> kept;
    {
        World world;
        MobileAds::Of(world).network().settings = QuickNetwork();
        InterstitialAd::Load(world, "unit", AdRequest(), [&](std::shared_ptr<InterstitialAd>, const AdError*) { ++answers; });
        RewardedAd::Load(world, "unit", AdRequest(), [&](std::shared_ptr<RewardedAd>, const AdError*) { ++answers; });
        world.Step();
        InterstitialAd::Load(world, "unit", AdRequest(), [&](std::shared_ptr<InterstitialAd> ad, const AdError*) {
            kept = std::move(ad);
        });
        world.Step();
        world.Step();
        ASSERT_EQ(answers, 2);
        ASSERT_NE(kept, nullptr);
        // No frame follows this request, so it is still unanswered when the block ends and the
        // World is destroyed. The count staying at 2 shows that teardown does not deliver it.
        InterstitialAd::Load(world, "unit", AdRequest(), [&](std::shared_ptr<InterstitialAd>, const AdError*) { ++answers; });
    }
    EXPECT_EQ(answers, 2);
    // The shared_ptr keeps the ad object alive beyond its World, so these calls run with no
    // network behind them and have to cope with that.
    EXPECT_FALSE(kept->CanShowAd());  // its network is gone
    kept->Show();
    kept->Destroy();
}

}  // namespace
