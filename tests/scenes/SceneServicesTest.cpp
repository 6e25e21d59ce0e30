// The services and effects the game scene carries: the country flag on its pole, the analytics
// start-up, the sparkle of the next-night button and the debug readout behind its setting.
#include "SceneFixture.h"
#include "common/SceneNames.h"
#include "hud/FPSDisplay.h"
#include "hud/ScreenshotManager.h"
#include "hud/StarFlashLoopUI.h"
#include "platform/analytics/FirebaseApp.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/FlagArt.h"
#include "scenes/LevelBuilder.h"
#include "services/CountryFlagManager.h"
#include "services/FirebaseInit.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

// Follows the manager to its renderer, material and texture, and gives null at the first missing
// link, so a test fails on its own assertion instead of crashing.
TexturePtr ShownFlag(World& world) {
    auto* manager = world.FindObjectOfType<CountryFlagManager>();
    if (!manager || !manager->targetRenderer || !manager->targetRenderer->sharedMaterial) return nullptr;
    return manager->targetRenderer->sharedMaterial->mainTexture;
}

// Runs two worlds over one store: the fixture owns the store, so what is written between the loads
// is there for the second scene. The second Load destroys the first world, so the reference to it
// must not be used after that.
TEST_F(SceneTest, TheLevelFlagShowsTheStoredCountryOrTheDefault) {
    World& first = Load();
    first.Step();
    const TexturePtr shown = ShownFlag(first);
    ASSERT_NE(shown, nullptr) << "with no lookup the default flag shows";
    EXPECT_EQ(shown->name, "flag_default");
    // Showing the default must not store a country, or a later start would take it for a real one.
    EXPECT_FALSE(PlayerPrefs::HasKey(CountryFlagManager::PREFS_KEY));

    PlayerPrefs::SetString(CountryFlagManager::PREFS_KEY, "TR");
    World& second = Load();
    second.Step();
    ASSERT_NE(ShownFlag(second), nullptr);
    EXPECT_EQ(ShownFlag(second)->name, "flag_TR");
    GameObject* pole = second.Find("FlagPole");
    ASSERT_NE(pole, nullptr);
    EXPECT_NEAR(pole->transform()->position().y, LevelBuilder::kGroundHeight, 1e-3f);
}

TEST(FlagArt, EveryCountryOnceEachADrawnFlagOfThreeToTwo) {
    std::set<std::string> codes;
    const auto flags = FlagArt::Flags();
    EXPECT_GE(flags.size(), 30u);
    for (const auto& flag : flags) {
        // The second member of insert's result is false when the code is already in the set, which
        // is how a duplicate shows.
        EXPECT_TRUE(codes.insert(flag.countryCode).second) << "a second " << flag.countryCode << " is never reached";
        ASSERT_NE(flag.flagTexture, nullptr);
        EXPECT_EQ(flag.flagTexture->width(), 60);
        EXPECT_EQ(flag.flagTexture->height(), 40);
        std::set<uint32_t> colours;
        const auto& px = flag.flagTexture->pixels();
        // Pixels lie four values apart; the first three are packed into one number and the fourth
        // is left out, so a difference in it alone does not count as a colour. For example 255, 0,
        // 0 becomes 0xFF0000.
        for (size_t i = 0; i < px.size(); i += 4) colours.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
        EXPECT_GE(colours.size(), 2u) << flag.countryCode << " is one plain colour";
    }
    // Germany: black over red over gold, top to bottom (row 0 is the bottom).
    const auto de = *std::find_if(flags.begin(), flags.end(), [](const auto& f) { return f.countryCode == "DE"; });
    // With 40 rows, row 39 is the top one, and column 30 is the middle of the 60. At the bottom, a
    // high green value tells gold from both red and black.
    EXPECT_EQ(de.flagTexture->GetPixel(30, 39), Color::black());
    EXPECT_GT(de.flagTexture->GetPixel(30, 0).g, 0.7f);
}

TEST_F(SceneTest, AnalyticsStartsWithTheSceneAndComesOnWhenAvailable) {
    World& world = Load();
    ASSERT_NE(world.FindObjectOfType<FirebaseInit>(), nullptr);
    ASSERT_NE(world.FindObjectOfType<ScreenshotManager>(), nullptr);
    // The wait comes before the step, so the result does not depend on how fast the checks finish.
    FirebaseApp::Of(world).WaitForChecks();
    world.Step();
    EXPECT_TRUE(FirebaseApp::Of(world).analyticsCollectionEnabled());
}

TEST_F(SceneTest, TheNextNightButtonSparklesWhileItIsShown) {
    World& world = Load();
    world.Step();
    GameObject* button = world.Find(SceneNames::NextNightButton);
    ASSERT_NE(button, nullptr);
    auto* effect = button->GetComponent<StarFlashLoopUI>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->stars().size(), static_cast<size_t>(effect->poolSize));
    for (const Ref<Image>& star : effect->stars()) EXPECT_FALSE(star->raycastTarget) << "stars never take a touch";
}

TEST_F(SceneTest, TheGrenadeBuyButtonSparklesWhileTheSuppliesAreOpen) {
    World& world = Load();
    world.Step();
    int sparkling = 0;
    // The true argument includes inactive objects, so the effect is found even while its screen is
    // closed.
    for (StarFlashLoopUI* effect : world.FindObjectsOfType<StarFlashLoopUI>(true)) {
        const std::string& name = effect->gameObject()->name;
        if (name != SceneNames::BuyButton("grenade")) continue;
        ++sparkling;
        // The screen: the ancestor that sits directly on the HUD canvas.
        Transform* screen = effect->transform();
        while (screen->parent() && screen->parent()->parent()) screen = screen->parent();
        screen->gameObject()->SetActive(false);
        world.Step();
        EXPECT_TRUE(effect->stars().empty()) << name << ": a closed screen keeps no stars";
        // No step follows before the count, so the stars must be back as part of the activation
        // itself.
        screen->gameObject()->SetActive(true);
        EXPECT_EQ(effect->stars().size(), static_cast<size_t>(effect->poolSize)) << name;
        screen->gameObject()->SetActive(false);
    }
    // Without this count the test would pass with no matching button, as the loop's checks would
    // never run.
    EXPECT_EQ(sparkling, 1);
}

TEST_F(SceneTest, TheDebugReadoutIsThereOnlyWithItsSetting) {
    // Inactive objects are searched too, so the readout must be absent and not merely hidden.
    EXPECT_EQ(Load().FindObjectOfType<FPSDisplay>(true), nullptr);
    const Settings plain = Settings::Current();
    Settings debug = plain;
    debug.debugFps = true;
    Settings::SetCurrent(debug);
    World& world = Load();
    // The setting matters only during Load; it is put back before the assertions, so a failing one
    // cannot leave it switched on.
    Settings::SetCurrent(plain);
    auto* display = world.FindObjectOfType<FPSDisplay>();
    ASSERT_NE(display, nullptr);
    world.Advance(0.5f);
    EXPECT_FALSE(display->smoothedFrameTime() == 0);
}

}  // namespace
