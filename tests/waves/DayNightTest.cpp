// The day and night cycle: scene start, the night request, the night-start timeline, the
// end of a night, the ambient fades and the scene reload.
#include "WaveTestScene.h"

#include "platform/log/Debug.h"

#include <gtest/gtest.h>

namespace {

// Each test builds a scene, runs it through simulated time with Step and Advance, and reads back
// what the cycle left in texts, active flags, ambient light and the log. A night starts through a
// tap on the next-night button or a direct ChangeAmbientColor call, and ends through the last kill
// or a direct GeceBitti call. Tests that need a certain night store it before the first Step,
// because scene start reads it. This log line marks the real beginning of a night, so counting it
// shows whether a request was taken once, twice or not at all.
constexpr const char* kNightBegins = "Gece başlıyor";

// The ambient colour is first set to an arbitrary tint, so the white read after one frame must
// have been written by scene start. The weapon panel needs two separate frames: it is open after
// the first and closed after the second.
TEST(DayNight, SceneStartsInDayLightShowingTheLevel) {
    WaveTestScene scene;
    scene.SetNight(4);
    scene.render().ambientLight = Color(0.2f, 0.3f, 0.4f, 1);
    scene.world.Step();
    EXPECT_EQ(scene.render().ambientLight, Color::white());
    EXPECT_FLOAT_EQ(scene.render().ambientIntensity, 1.6f);
    EXPECT_EQ(scene.nightSayiText->text, "4");
    // The day's heading names the level reached, not the scene's "DAY 1", from the first frame.
    EXPECT_EQ(scene.nightText->text, "DAY 4");
    EXPECT_TRUE(scene.weaponPanel->activeSelf()) << "the weapon panel opens for an instant at start";
    scene.world.Step();
    EXPECT_FALSE(scene.weaponPanel->activeSelf());
}

// The warning must not replace the normal start: the light is still set to white.
TEST(DayNight, SkyboxAmbientModeOnlyWarns) {
    WaveTestScene scene;
    LogCapture log;
    scene.render().ambientMode = AmbientMode::Skybox;
    scene.world.Step();
    EXPECT_TRUE(log.Contains(
        "Ambient Mode 'Skybox' olarak ayarlı, intensity değişimi çalışmayabilir! 'Color' veya 'Gradient' moduna al."));
    EXPECT_EQ(scene.render().ambientLight, Color::white());
}

TEST(DayNight, NightStartTimelineShowsTheBannerThenReleasesTheWave) {
    WaveTestScene scene;
    LogCapture log;
    scene.SetNight(2);
    scene.world.Step();
    ASSERT_TRUE(scene.nextNightButton->GetComponent<Button>()->Click());
    EXPECT_TRUE(log.Contains(kNightBegins));
    EXPECT_TRUE(scene.cycle->nightTransitionStarted);
    // The day buttons are already hidden when Click returns, with no frame run in between.
    for (GameObject* b : scene.dayButtons) EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(scene.nightText->text, "DAY 2");

    // Samples a tenth of a second either side of each moment.
    scene.world.Advance(1.9f);
    // The advances add up to 1.9, 2.1, 6.2, 6.4, 7.2 and 7.4 s after the tap. They place the
    // banner's opening between the first two, its closing between the next two and the wave's
    // release between the last two. Changing one step shifts every later sample.
    EXPECT_FALSE(scene.banner->activeSelf());
    scene.world.Advance(0.2f);  // 2.1 s
    EXPECT_TRUE(scene.banner->activeSelf());
    scene.world.Advance(4.1f);  // 6.2 s
    EXPECT_TRUE(scene.banner->activeSelf());
    scene.world.Advance(0.2f);  // 6.4 s
    EXPECT_FALSE(scene.banner->activeSelf());
    scene.world.Advance(0.8f);  // 7.2 s
    EXPECT_FALSE(scene.spawner->isSpawning);
    EXPECT_FALSE(log.ContainsSubstring("[MANUAL LEVEL"));
    scene.world.Advance(0.2f);  // 7.4 s
    EXPECT_TRUE(scene.spawner->isSpawning);
    EXPECT_TRUE(log.Contains("[MANUAL LEVEL 2] Max:10"));
    EXPECT_EQ(scene.render().ambientLight, Color::black());
}

TEST(DayNight, NightStartClearsTheFleeFlag) {
    WaveTestScene scene;
    scene.world.Step();
    // The flag is raised after the first frame, so only the night request can be what clears it.
    RegisteredZombie::playerDead = true;
    scene.cycle->ChangeAmbientColor();
    EXPECT_FALSE(RegisteredZombie::playerDead);
}

TEST(DayNight, SecondTapStartsOneNight) {
    WaveTestScene scene;
    LogCapture log;
    scene.world.Step();
    Button* next = scene.nextNightButton->GetComponent<Button>();
    next->Click();
    // Had the tap or the call at 1.0 s started a second timeline, its wave would be due about 8.3
    // s after the first tap. The run lasts 10 s, long enough for a duplicate to reach the log.
    scene.world.Advance(1.0f);
    next->Click();
    scene.cycle->ChangeAmbientColor();
    scene.world.Advance(9.0f);
    EXPECT_EQ(log.Count(kNightBegins), 1);
    EXPECT_EQ(log.Count("[MANUAL LEVEL 1] Max:5"), 1);
}

TEST(DayNight, SurvivingNightSevenMakesItNightEightEverywhere) {
    WaveTestScene scene;
    scene.SetNight(7);
    scene.world.Step();
    // Level 7 releases 26 zombies, which takes about 1.3 s at this delay. It is set after the
    // first frame and before the wave starts.
    scene.spawner->spawnDelay = 0.05f;
    scene.nextNightButton->GetComponent<Button>()->Click();
    scene.nextNightButton->SetActive(false);  // the button leaves the screen with the day UI
    scene.world.Advance(7.5f);
    scene.ReleaseAll();
    // GeceBitti is not called here: the death of the last zombie has to end the night by itself,
    // and the texts, flag and buttons must be right before another frame runs.
    scene.KillAllReleased();

    EXPECT_EQ(scene.Night(), 8);
    EXPECT_EQ(scene.nightText->text, "DAY 8");
    EXPECT_EQ(scene.nightSayiText->text, "8");
    EXPECT_FALSE(scene.cycle->nightTransitionStarted);
    for (GameObject* b : scene.dayButtons) EXPECT_TRUE(b->activeSelf());

    // The samples fall at 1.9 s and 2.1 s of the new day. By the second one the fade back to
    // white, about 1.5 s long, is over too.
    scene.world.Advance(1.9f);
    EXPECT_FALSE(scene.nextNightButton->activeSelf());
    scene.world.Advance(0.2f);
    EXPECT_TRUE(scene.nextNightButton->activeSelf()) << "the next-night button returns 2 s into the day";
    EXPECT_EQ(scene.render().ambientLight, Color::white());
}

TEST(DayNight, SurvivedNightIsOnDiskAtOnce) {
    WaveTestScene scene;
    scene.SetNight(7);
    // Night 7 is put on disk first, so the 8 found after Reopen can only come from a write made by
    // GeceBitti, with no Save call from the test.
    EncryptedPlayerPrefs::Save();
    scene.world.Step();
    scene.cycle->GeceBitti();
    scene.store.Reopen();  // the app is killed during the day
    EXPECT_EQ(scene.Night(), 8);
}

TEST(DayNight, NextNightCanBeRequestedAgainAfterTheDayBegins) {
    WaveTestScene scene;
    LogCapture log;
    scene.world.Step();
    scene.cycle->ChangeAmbientColor();
    scene.world.Advance(8.0f);
    scene.spawner->spawnDelay = 0.05f;
    scene.ReleaseAll();
    scene.KillAllReleased();
    // Six seconds let the day's fade and the 2 s return of the button finish before the next tap.
    // No night is set in this scene, so the first wave is level 1 and the second request must give
    // level 2.
    scene.world.Advance(6.0f);
    scene.nextNightButton->GetComponent<Button>()->Click();
    scene.world.Advance(8.0f);
    EXPECT_EQ(log.Count(kNightBegins), 2);
    EXPECT_TRUE(log.Contains("[MANUAL LEVEL 2] Max:10"));
}

TEST(DayNight, FadesPassMidGreyAndEndExactlyOnTheTarget) {
    WaveTestScene scene;
    scene.world.Step();
    RenderSettings& render = scene.render();

    // A value other than 1.6 makes the moment of the intensity write visible: it has to survive
    // the middle of the fade and be gone at its end.
    render.ambientIntensity = 0.25f;
    scene.cycle->ChangeAmbientColor();  // day -> night
    scene.world.Advance(0.75f);
    // Half of a 1.5 s linear fade gives 1 - 0.75 / 1.5 = 0.5. The tolerance of 0.02 is worth 0.03
    // s of fading, which leaves room for frame steps that miss 0.75 s slightly.
    EXPECT_NEAR(render.ambientLight.r, 0.5f, 0.02f);
    EXPECT_NEAR(render.ambientLight.g, 0.5f, 0.02f);
    EXPECT_NEAR(render.ambientLight.b, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(render.ambientLight.a, 1.0f);
    EXPECT_FLOAT_EQ(render.ambientIntensity, 0.25f) << "the intensity is set when the fade ends";
    scene.world.Advance(0.8f);
    // At 1.55 s the comparison is exact, not approximate: the fade must finish on the target
    // itself, without a small remainder from interpolation.
    EXPECT_EQ(render.ambientLight.r, 0.0f);
    EXPECT_EQ(render.ambientLight.g, 0.0f);
    EXPECT_EQ(render.ambientLight.b, 0.0f);
    EXPECT_EQ(render.ambientLight.a, 1.0f);
    EXPECT_EQ(render.ambientIntensity, 1.6f);

    // This brings the night to 8.55 s, past the wave's release, before the fade is tested in the
    // other direction.
    scene.world.Advance(7.0f);
    render.ambientIntensity = 0.25f;
    scene.cycle->GeceBitti();  // night -> day
    scene.world.Advance(0.75f);
    EXPECT_NEAR(render.ambientLight.r, 0.5f, 0.02f);
    scene.world.Advance(0.8f);
    EXPECT_EQ(render.ambientLight.r, 1.0f);
    EXPECT_EQ(render.ambientLight.g, 1.0f);
    EXPECT_EQ(render.ambientLight.b, 1.0f);
    EXPECT_EQ(render.ambientLight.a, 1.0f);
    EXPECT_EQ(render.ambientIntensity, 1.6f);
}

TEST(DayNight, ReloadTextCountsToHundredBeforeTheSceneSwitches) {
    WaveTestScene scene;
    scene.SetNight(5);
    scene.world.Step();
    scene.cycle->ReloadScene();
    EXPECT_TRUE(scene.loadingPanel->activeSelf());

    std::vector<std::string> shown;
    // The text is stored before each Step, so the last entry is what stood on screen in the frame
    // that led to the rebuild. buildCount is 1 for the first scene, and the limit of 300 frames
    // ends the loop if the switch never comes.
    for (int frame = 0; frame < 300 && scene.buildCount == 1; ++frame) {
        shown.push_back(scene.loadingText->text);
        scene.world.Step();
    }
    ASSERT_EQ(scene.buildCount, 2) << "the scene was built again";
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "Loading 0%");
    EXPECT_EQ(shown.back(), "Loading 100%") << "100 was on screen in the last frame of the old scene";
    int last = -1;
    for (const std::string& text : shown) {
        ASSERT_TRUE(text.starts_with("Loading ") && text.ends_with("%")) << text;
        // "Loading " has eight characters, so "Loading 42%" leaves "42%", and stoi stops at the
        // percent sign. The assertion above comes first because stoi throws on text without a
        // number.
        const int percent = std::stoi(text.substr(8));
        // Equal neighbours are allowed, since several frames may show the same percentage; only a
        // step backwards fails.
        EXPECT_GE(percent, last);
        EXPECT_LE(percent, 100);
        last = percent;
    }

    scene.world.Step();  // the new scene starts from the persisted values
    EXPECT_EQ(scene.nightSayiText->text, "5");
    EXPECT_FALSE(scene.loadingPanel->activeSelf());
    EXPECT_FALSE(scene.cycle->nightTransitionStarted);
}

}  // namespace
