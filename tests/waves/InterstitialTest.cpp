// The interstitial before nights 3, 6, 9 ...: shown when one is ready, the night beginning
// once it has gone; every other night, or with none ready, the night begins at once.
#include "WaveTestScene.h"

#include "platform/ads/MobileAds.h"
#include "platform/log/Debug.h"

#include <gtest/gtest.h>

namespace {

// The tests bring a scene to a chosen night, usually with an interstitial loaded, request the
// night and watch two things: whether an advert is showing, and how often this line has been
// logged. With an advert the line must wait until the show closes, runs out or fails; without one
// it must be there as soon as the request returns. Counts are compared with exactly 1 because the
// continuation after an advert must neither get lost nor run twice.
constexpr const char* kNightBegins = "Gece başlıyor";

class AdScene : public WaveTestScene {
public:
    // The second base argument puts an ad manager in the scene. The settings are assigned after
    // the base constructor has built the scene but before the first frame, which is when the cycle
    // initialises the ads, so failLoad and failShow apply from the first load.
    explicit AdScene(AdNetworkSettings settings = {}) : WaveTestScene(ZombieSpawner::kRuleTemplateCount, true) {
        network().settings = settings;
    }
    AdNetwork& network() { return MobileAds::Of(world).network(); }
    // Starts the scene (the cycle initialises the ads) and waits for a loaded interstitial.
    bool StartWithAdReady(int night) {
        SetNight(night);
        // The loop ends at the first ready frame. After 600 frames without an advert the result is
        // false, which the failed-load test expects.
        for (int frame = 0; frame < 600 && !ads()->IsInterstitialReady(); ++frame) world.Step();
        return ads()->IsInterstitialReady();
    }
};

struct NightCase {
    int night;
    const char* waveLine;  // the wave the night releases
};

class InterstitialNight : public ::testing::TestWithParam<NightCase> {};

TEST_P(InterstitialNight, ReadyAdComesFirstAndTheNightBeginsWhenItCloses) {
    AdScene scene;
    LogCapture log;
    ASSERT_TRUE(scene.StartWithAdReady(GetParam().night));
    EXPECT_EQ(scene.network().stats().initialiseCalls, 1) << "the cycle starts the ads at scene start";

    scene.nextNightButton->GetComponent<Button>()->Click();
    EXPECT_NE(scene.network().showingAd(), nullptr);
    // The transition flag is up although the night has not begun; it covers the whole time the
    // advert is on screen.
    EXPECT_TRUE(scene.cycle->nightTransitionStarted);
    scene.world.Advance(1.0f);
    EXPECT_EQ(log.Count(kNightBegins), 0) << "the advert is still on screen";
    EXPECT_TRUE(scene.dayButtons[0]->activeSelf());
    scene.nextNightButton->GetComponent<Button>()->Click();  // tapping again changes nothing

    scene.network().CloseShowingAd();
    // Closing may take some frames to complete, so the scene is stepped until the advert is gone,
    // with a limit of 120 frames.
    for (int frame = 0; frame < 120 && scene.network().showingAd(); ++frame) scene.world.Step();
    ASSERT_EQ(scene.network().showingAd(), nullptr);
    EXPECT_EQ(log.Count(kNightBegins), 1);
    EXPECT_FALSE(scene.dayButtons[0]->activeSelf());

    // Eight seconds pass the wave's release at about 7.3 s, so a continuation that ran twice would
    // show in both log counts. The impression count also proves that the second tap opened no
    // other advert.
    scene.world.Advance(8.0f);
    EXPECT_EQ(log.Count(kNightBegins), 1) << "the continuation ran exactly once";
    EXPECT_EQ(log.Count(GetParam().waveLine), 1);
    EXPECT_TRUE(scene.spawner->isSpawning);
    EXPECT_EQ(scene.network().stats().impressions, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryThird, InterstitialNight,
                         ::testing::Values(NightCase{3, "[MANUAL LEVEL 3] Max:15"}, NightCase{6, "[MANUAL LEVEL 6] Max:23"},
                                           NightCase{9, "[MANUAL LEVEL 9] Max:33"}));

TEST(Interstitial, AdThatRunsItsFullTimeAlsoStartsTheNightOnce) {
    AdScene scene;
    LogCapture log;
    ASSERT_TRUE(scene.StartWithAdReady(3));
    scene.cycle->ChangeAmbientColor();
    // Nobody closes this advert. The samples at 4.5 s and 5.5 s lie on both sides of its natural
    // end.
    scene.world.Advance(4.5f);
    EXPECT_EQ(log.Count(kNightBegins), 0);
    scene.world.Advance(1.0f);  // past the 5 s show
    EXPECT_EQ(log.Count(kNightBegins), 1);
    scene.world.Advance(10.0f);
    EXPECT_EQ(log.Count(kNightBegins), 1);
}

TEST(Interstitial, AdThatFailsToShowStillStartsTheNightOnce) {
    AdNetworkSettings settings;
    // Loading still works, so the advert is ready and gets chosen; only the show fails. The night
    // must then be started from the failure path.
    settings.failShow = true;
    AdScene scene(settings);
    LogCapture log;
    ASSERT_TRUE(scene.StartWithAdReady(6));
    scene.cycle->ChangeAmbientColor();
    for (int frame = 0; frame < 120 && log.Count(kNightBegins) == 0; ++frame) scene.world.Step();
    EXPECT_TRUE(log.ContainsSubstring("Ad failed during show: "));
    scene.world.Advance(9.0f);
    EXPECT_EQ(log.Count(kNightBegins), 1);
    EXPECT_EQ(log.Count("[MANUAL LEVEL 6] Max:23"), 1);
}

TEST(Interstitial, NightThreeWithoutAReadyAdBeginsAtOnce) {
    AdNetworkSettings settings;
    settings.failLoad = true;
    AdScene scene(settings);
    LogCapture log;
    EXPECT_FALSE(scene.StartWithAdReady(3));
    scene.cycle->ChangeAmbientColor();
    // No frame has run since the request, so the night began inside the call itself.
    EXPECT_EQ(log.Count(kNightBegins), 1);
    EXPECT_EQ(scene.network().showingAd(), nullptr);
}

// The plain scene is built without the ad manager that AdScene asks for, so the night request has
// to cope with its absence.
TEST(Interstitial, SceneWithoutAnAdManagerBeginsNightThreeAtOnce) {
    WaveTestScene scene;
    LogCapture log;
    scene.SetNight(3);
    scene.world.Step();
    scene.cycle->ChangeAmbientColor();
    EXPECT_EQ(log.Count(kNightBegins), 1);
}

class PlainNight : public ::testing::TestWithParam<int> {};

TEST_P(PlainNight, NeverShowsAnAdEvenWithOneReady) {
    AdScene scene;
    LogCapture log;
    ASSERT_TRUE(scene.StartWithAdReady(GetParam()));
    scene.cycle->ChangeAmbientColor();
    EXPECT_EQ(log.Count(kNightBegins), 1);
    EXPECT_EQ(scene.network().showingAd(), nullptr);
    EXPECT_EQ(scene.network().stats().impressions, 0);
    // The loaded advert is not used up and stays available for a later night.
    EXPECT_TRUE(scene.ads()->IsInterstitialReady());
}

INSTANTIATE_TEST_SUITE_P(OtherNights, PlainNight, ::testing::Values(1, 2, 4, 5));

// Night 3 with a loaded advert would normally show it, so the raised flag is the only difference.
// Starting a night also clears that flag, so the choice about the advert has to be made before the
// clearing.
TEST(Interstitial, NoAdWhileThePlayerIsDead) {
    AdScene scene;
    LogCapture log;
    ASSERT_TRUE(scene.StartWithAdReady(3));
    RegisteredZombie::playerDead = true;
    scene.cycle->ChangeAmbientColor();
    EXPECT_EQ(log.Count(kNightBegins), 1);
    EXPECT_EQ(scene.network().stats().impressions, 0);
}

}  // namespace
