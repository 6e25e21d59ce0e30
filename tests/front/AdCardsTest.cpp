// The advertisement cards take the screen's pointers while they are up and offer the close
// control as the advertisement's kind allows.
#include "app/front/AdCards.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/RewardedAd.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace {

// Loads an ad through a real World, shows it, steps the world until the card covers the screen,
// then taps the close control and checks what followed. The cards and the ads meet in the network
// that belongs to the world, so each test builds its AdCards on that network before it shows
// anything.
class AdCardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        network.settings.loadLatencySeconds = 0;
        network.settings.showDurationSeconds = 5;
    }
    // Load answers through a callback, so the world is stepped until it arrives, at most 30 times.
    // Without an ad the result stays null, which is why callers assert on it before Show.
    template <class Ad>
    std::shared_ptr<Ad> Loaded() {
        std::shared_ptr<Ad> loaded;
        Ad::Load(world, "unit", AdRequest(), [&](std::shared_ptr<Ad> ad, const AdError*) { loaded = ad; });
        for (int i = 0; i < 30 && !loaded; ++i) world.Step();
        return loaded;
    }
    // The rect is measured from the bottom and the event from the top, so y is flipped: a centre
    // at 900 is sent as 60.
    void TapClose(AdCards& cards) {
        const Rect r = AdCards::CloseRect(540, 960);
        InputEvent e;
        e.x = r.center().x;
        e.y = 960 - r.center().y;
        e.kind = InputEvent::Kind::PointerDown;
        cards.Handle(e, 540, 960);
        e.kind = InputEvent::Kind::PointerUp;
        cards.Handle(e, 540, 960);
    }

    World world;
    // Initialised from world, so it must stay declared after it.
    AdNetwork& network = MobileAds::Of(world).network();
};

TEST_F(AdCardsTest, AnInterstitialCanBeClosedOnlyAfterAWhile) {
    AdCards cards(network);
    EXPECT_FALSE(cards.covering());
    auto ad = Loaded<InterstitialAd>();
    ASSERT_TRUE(ad);
    bool closed = false;
    ad->OnAdFullScreenContentClosed += [&] { closed = true; };
    ad->Show();
    world.Step();
    ASSERT_TRUE(cards.covering());
    EXPECT_FALSE(cards.closeShown());
    TapClose(cards);  // nothing there yet
    world.Advance(0.5f);
    EXPECT_TRUE(cards.covering());
    world.Advance(static_cast<float>(AdCards::kInterstitialCloseAfter));
    EXPECT_TRUE(cards.closeShown());
    TapClose(cards);
    world.Advance(0.1f);
    EXPECT_FALSE(cards.covering());
    EXPECT_TRUE(closed);
}

TEST_F(AdCardsTest, ARewardedAdOffersItsCloseAtOnceAndClosingEarlyForfeitsTheReward) {
    AdCards cards(network);
    auto ad = Loaded<RewardedAd>();
    ASSERT_TRUE(ad);
    int rewards = 0;
    ad->Show([&](const Reward&) { ++rewards; });
    world.Step();
    ASSERT_TRUE(cards.covering());
    EXPECT_TRUE(cards.closeShown());
    TapClose(cards);
    world.Advance(0.1f);
    EXPECT_FALSE(cards.covering());
    // Barely more than 0.1 of the 5 seconds set in SetUp has passed.
    EXPECT_EQ(rewards, 0);
}

}  // namespace
