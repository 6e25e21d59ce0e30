/*
 * Runs a looping star-and-flash effect on a button in a simulated world and checks what it shows
 * frame by frame: the pooled stars, the flash's alpha and the button's scale. One fixture makes
 * the template, the button and the overlay, lets a test tune the effect's fields, and adds the
 * effect while the world is built, so each test starts with the enabling frame already done. The
 * tests then step or advance the world and read the pool, overlay and transform back. The random
 * seed is fixed, so positions, scales and pauses repeat from run to run.
 */
#include "hud/StarFlashLoopUI.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// A 200 x 80 button with the effect, a star template and a flash overlay.
struct SparklingButton {
    // Must stay the first member: the initialisers of star and button below already call into it.
    World world;
    GameObject* star = world.CreateTemplate("Star");
    GameObject* button = world.CreateGameObject("NextNightButton");
    GameObject* flashObject = nullptr;
    StarFlashLoopUI* effect = nullptr;
    Image* flash = nullptr;

    explicit SparklingButton(const std::function<void(StarFlashLoopUI&)>& tune = {}) {
        // Seeded before the build, because the first star is placed and scaled during it.
        Random::InitState(17);
        star->AddComponent<RectTransform>()->sizeDelta = {16, 16};
        star->AddComponent<Image>()->color = Color(1, 1, 0.6f, 1);
        button->AddComponent<RectTransform>()->sizeDelta = {200, 80};
        // A scale other than 1 lets the tests tell a restored original scale from a plain reset to
        // 1.
        button->transform()->SetLocalScale({2, 2, 1});
        flashObject = world.CreateGameObject("Flash", button->transform());
        flashObject->AddComponent<RectTransform>();
        flash = flashObject->AddComponent<Image>();
        world.Build([&] {
            effect = button->AddComponent<StarFlashLoopUI>();
            effect->starPrefab = star;
            effect->flashImage = flash;
            // Runs after the fixture's own settings, so a test can replace the template or clear
            // the flash image.
            if (tune) tune(*effect);
        });
    }
    int visibleStars() const {
        const auto& pool = effect->stars();
        // A reference turns false once its star is destroyed, so it is tested before it is
        // followed.
        return static_cast<int>(std::count_if(pool.begin(), pool.end(), [](const Ref<Image>& s) {
            return s && s->gameObject()->activeSelf();
        }));
    }
    int liveStarObjects() const {
        int n = 0;
        // Counts by name prefix, active or not, and leaves templates out. Copies of any template
        // whose name starts with "Star" are included.
        for (GameObject* o : world.objects()) n += o->name.starts_with("Star") && !o->isTemplate();
        return n;
    }
};

TEST(StarFlash, EnablingFrameBuildsThePoolAndShowsExactlyOneStarInsideTheButton) {
    SparklingButton b;
    ASSERT_EQ(b.effect->stars().size(), 20u);
    EXPECT_EQ(b.visibleStars(), 1);
    const Ref<Image>& first = b.effect->stars()[0];
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->gameObject()->activeSelf()) << "the first free star in pool order is used";
    EXPECT_EQ(first->transform()->parent(), b.button->transform());
    const Vector2 p = first->rectTransform()->anchoredPosition();
    // Positions are measured from the button's centre in its own units: half of 200 x 80 gives 100
    // and 40, whatever the button's scale.
    EXPECT_LE(std::abs(p.x), 100.0f);
    EXPECT_LE(std::abs(p.y), 40.0f);
    const float s = first->transform()->localScale().x;
    EXPECT_GE(s, 0.4f);
    EXPECT_LE(s, 1.1f);
    // The star is already active but its fade in has only begun, so it is transparent although the
    // template's alpha is 1.
    EXPECT_EQ(first->color.a, 0.0f);
}

TEST(StarFlash, DefaultsKeepTwoOrThreeStarsAliveAndNeverRunOut) {
    SparklingButton b;
    int most = 0;
    for (int frame = 0; frame < 600; ++frame) {
        b.world.Step();
        most = std::max(most, b.visibleStars());
    }
    EXPECT_GE(most, 2);
    EXPECT_LE(most, 3);
    // Counts objects rather than visible stars, so it stays at the pool's size while stars go on
    // and off.
    EXPECT_EQ(b.liveStarObjects(), 20) << "stars are recycled, never made or destroyed while running";
}

TEST(StarFlash, FlashPeaksAtItsMaximumAndEndsSwitchedOffAtZero) {
    SparklingButton b([](StarFlashLoopUI& e) {
        e.flashMaxAlpha = 0.5f;
        // Equal bounds leave nothing to chance, so the pause is exactly 1 s. The 2 s run then ends
        // about 0.3 s into the second pause, with the overlay at rest.
        e.flashIntervalMin = e.flashIntervalMax = 1.0f;
    });
    EXPECT_FALSE(b.flashObject->activeSelf());
    float peak = 0;
    bool shown = false;
    for (int frame = 0; frame < 60 * 2; ++frame) {  // one flash: 1 s pause + 0.7 s
        b.world.Step();
        peak = std::max(peak, b.flash->color.a);
        shown |= b.flashObject->activeSelf();
    }
    EXPECT_TRUE(shown);
    EXPECT_NEAR(peak, 0.5f, 1e-5f);
    EXPECT_FALSE(b.flashObject->activeSelf());
    EXPECT_EQ(b.flash->color.a, 0.0f);
}

TEST(StarFlash, DisablingMidFlashLeavesFlashOffNoStarsAndTheOriginalScale) {
    SparklingButton b([](StarFlashLoopUI& e) {
        e.enablePulse = true;
        // After a pause of 0.2 s, advancing 0.4 s lands about 0.2 s into the flash.
        e.flashIntervalMin = e.flashIntervalMax = 0.2f;
    });
    b.world.Advance(0.4f);  // inside the flash's fade in
    ASSERT_GT(b.flash->color.a, 0.0f);
    ASSERT_NE(b.button->transform()->localScale(), Vector3(2, 2, 1));  // pulsing
    b.effect->SetEnabled(false);
    // Gives the world a frame to remove the destroyed copies before they are counted.
    b.world.Step();
    EXPECT_EQ(b.flash->color.a, 0.0f);
    EXPECT_FALSE(b.flashObject->activeSelf());
    EXPECT_TRUE(b.effect->stars().empty());
    EXPECT_EQ(b.liveStarObjects(), 0);
    EXPECT_EQ(b.button->transform()->localScale(), Vector3(2, 2, 1));
    b.world.Advance(1);
    EXPECT_EQ(b.button->transform()->localScale(), Vector3(2, 2, 1)) << "nothing runs after the disable";
}

TEST(StarFlash, ReEnablingReplacesEveryStarAndShowsOneAtOnce) {
    SparklingButton b;
    b.world.Advance(0.5f);
    // Held by value: the pool is rebuilt below, so a reference to its first slot would not keep
    // hold of the old star.
    const Ref<Image> old = b.effect->stars()[0];
    b.button->SetActive(false);
    b.button->SetActive(true);
    ASSERT_EQ(b.effect->stars().size(), 20u);
    EXPECT_NE(b.effect->stars()[0].get(), old.get());
    EXPECT_EQ(b.visibleStars(), 1);
    b.world.Step();
    EXPECT_FALSE(old) << "the old copies are destroyed";
    EXPECT_EQ(b.liveStarObjects(), 20);
}

TEST(StarFlash, PulseSwingsWithinItsBoundsAndStopsWhenCleared) {
    SparklingButton b([](StarFlashLoopUI& e) { e.enablePulse = true; });
    // Both start outside the pulse's range, so the first frame replaces them.
    float low = 10, high = 0;
    for (int frame = 0; frame < 120; ++frame) {
        b.world.Step();
        // Divides out the fixture's scale of 2, leaving the pulse's own factor.
        const float factor = b.button->transform()->localScale().x / 2;
        low = std::min(low, factor);
        high = std::max(high, factor);
    }
    EXPECT_GE(low, 1.0f - 1e-5f);
    EXPECT_LE(high, 1.08f + 1e-5f);
    // The bounds above would also hold for a button that never moved; these two checks demand that
    // the swing comes close to both ends.
    EXPECT_LT(low, 1.001f);
    EXPECT_GT(high, 1.079f);
    b.effect->enablePulse = false;
    b.world.Step();
    b.world.Step();
    EXPECT_EQ(b.button->transform()->localScale(), Vector3(2, 2, 1));
}

TEST(StarFlash, TimeScaleZeroFreezesStarsFlashAndPulse) {
    SparklingButton b([](StarFlashLoopUI& e) {
        e.enablePulse = true;
        e.flashIntervalMin = e.flashIntervalMax = 0.1f;
    });
    b.world.Advance(0.2f);
    b.world.time().timeScale = 0;
    // The values are recorded after one frame at time scale zero, so only frames under the stopped
    // clock are compared.
    b.world.Step();
    const float starAlpha = b.effect->stars()[0]->color.a;
    const float flashAlpha = b.flash->color.a;
    const Vector3 scale = b.button->transform()->localScale();
    const int visible = b.visibleStars();
    b.world.Advance(3);
    EXPECT_EQ(b.effect->stars()[0]->color.a, starAlpha);
    EXPECT_EQ(b.flash->color.a, flashAlpha);
    EXPECT_EQ(b.button->transform()->localScale(), scale);
    EXPECT_EQ(b.visibleStars(), visible);
}

TEST(StarFlash, ZeroIntervalsAndNoFlashImageStillGiveEveryFrameBack) {
    SparklingButton b([](StarFlashLoopUI& e) {
        e.flashImage = nullptr;
        e.spawnInterval = 0;
        e.flashIntervalMin = e.flashIntervalMax = 0;
        e.flashFadeTime = e.flashHoldTime = 0;
        e.fadeInTime = e.visibleTime = e.fadeOutTime = 0;
        e.poolSize = 3;
    });
    // A loop that never yields would hang here; one that yields spawns at most one star a frame.
    EXPECT_EQ(b.visibleStars(), 1);
    EXPECT_EQ(b.effect->stars()[0]->color.a, 1.0f) << "a fade time of 0 sets the end alpha at once";
    for (int frame = 0; frame < 10; ++frame) {
        // Only growth is limited, because with zero lifetimes stars may also vanish within the
        // same frame.
        const int before = b.visibleStars();
        b.world.Step();
        EXPECT_LE(b.visibleStars(), before + 1);
    }
}

TEST(StarFlash, BoundsGivenTheWrongWayRoundAreDrawnBetweenThem) {
    SparklingButton b([](StarFlashLoopUI& e) {
        e.minScale = 2.0f;
        e.maxScale = 1.0f;
        e.flashIntervalMin = 1.0f;
        e.flashIntervalMax = 0.5f;
    });
    // Stays -1 if no flash is seen, which then fails the lower bound.
    int firstFlashFrame = -1;
    for (int frame = 1; frame <= 90 && firstFlashFrame < 0; ++frame) {
        b.world.Step();
        if (b.flashObject->activeSelf()) firstFlashFrame = frame;
    }
    // A pause between 0.5 and 1 s is 30 to 60 frames; the upper bound leaves one frame to spare.
    EXPECT_GE(firstFlashFrame, 30);
    EXPECT_LE(firstFlashFrame, 61);
    for (const Ref<Image>& star : b.effect->stars()) {
        // Only a star that is showing is sure to have been given a scale from the tuned range.
        if (!star->gameObject()->activeSelf()) continue;
        const float s = star->transform()->localScale().x;
        EXPECT_GE(s, 1.0f);
        EXPECT_LE(s, 2.0f);
    }
}

// A template without a UI image once left its copies behind at every re-enable.
TEST(StarFlash, ATemplateWithoutAnImageLeavesNoCopiesAndIsReportedOnce) {
    // Declared before the button so that it also catches what is logged during the build.
    LogCapture log;
    SparklingButton b([](StarFlashLoopUI& e) {
        GameObject* plain = e.world().CreateTemplate("StarWithoutImage");
        plain->AddComponent<RectTransform>();
        e.starPrefab = plain;
    });
    // With the enabling in the build this makes four enablings, yet the whole log must hold a
    // single message.
    for (int i = 0; i < 3; ++i) {
        b.button->SetActive(false);
        b.world.Step();
        b.button->SetActive(true);
        b.world.Advance(0.5f);
    }
    EXPECT_EQ(b.liveStarObjects(), 0);
    EXPECT_TRUE(b.effect->stars().empty());
    EXPECT_EQ(log.messages(), std::vector<std::string>{
                                  "StarFlashLoopUI on NextNightButton's starPrefab has no Image at its root; no stars will show."});
}

TEST(StarFlash, PoolOfZeroShowsNoStar) {
    SparklingButton b([](StarFlashLoopUI& e) { e.poolSize = 0; });
    // A second gives the spawning time to meet the empty pool.
    b.world.Advance(1);
    EXPECT_TRUE(b.effect->stars().empty());
    EXPECT_EQ(b.liveStarObjects(), 0);
}

}  // namespace
