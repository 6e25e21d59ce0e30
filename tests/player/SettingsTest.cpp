/*
 * Checks that the sound and automatic-fire settings reach the listener, the controller, the icons
 * and the preference store, and that they come back after a restart. Automatic fire is stored the
 * opposite way round from the controller's flags: a stored 1 means it is on and userPrefAutoMode
 * is false, because true there means aiming by hand. The fixture only prepares the build, so a
 * test calls Load when it wants the scene. The last test needs no fixture and compares two
 * creation orders.
 */
#include "PlayerScene.h"

#include <gtest/gtest.h>

namespace {

class Settings : public ::testing::Test {
protected:
    PlayerScene s;
    Image* volumeOn = nullptr;
    Image* volumeOff = nullptr;
    Image* autoOn = nullptr;
    Image* autoOff = nullptr;

    void SetUp() override {
        s.withSettings = true;
        // Runs at each build, so after a Restart the image pointers refer to the new icons and the
        // settings are wired to them again.
        s.beforeStart = [&] {
            s.controller->autoMode = true;
            volumeOn = Icon("VolumeOn");
            volumeOff = Icon("VolumeOff");
            autoOn = Icon("AutoOn");
            autoOff = Icon("AutoOff");
            s.settings->volumeOnImage = volumeOn;
            s.settings->volumeOffImage = volumeOff;
            s.settings->autoShootOnImage = autoOn;
            s.settings->autoShootOffImage = autoOff;
        };
    }
    Image* Icon(const char* name) { return s.world.CreateGameObject(name)->AddComponent<Image>(); }
    static bool Shown(Image* icon) { return icon->gameObject()->activeSelf(); }
    // Setting the flag alone would not be enough for the tests: the two calls bring the aiming
    // mode and the reload button in line with it at once, without waiting for a frame.
    void NightFalls() {
        s.controller->isNight = true;
        s.controller->RefreshAutoMode();
        s.controller->UpdateReloadButtonVisibility();
    }
};

TEST_F(Settings, FreshInstallHasSoundAndAutomaticFireOn) {
    s.Load();
    EXPECT_FLOAT_EQ(AudioListener::volume, 1.0f);
    EXPECT_TRUE(Shown(volumeOn));
    EXPECT_FALSE(Shown(volumeOff));
    EXPECT_TRUE(Shown(autoOn));
    EXPECT_FALSE(Shown(autoOff));
    // False is the automatic side of this flag, so it agrees with the visible AutoOn icon.
    EXPECT_FALSE(s.controller->userPrefAutoMode);
    EXPECT_EQ(s.world.time().targetFrameRate, 60);
    EXPECT_FALSE(PlayerPrefs::HasKey("GameVolume"));  // applied, not written
}

TEST_F(Settings, SoundOffMutesAtOnceAndSurvivesARestart) {
    s.Load();
    s.settings->ToggleVolume();
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.0f);
    EXPECT_FALSE(Shown(volumeOn));
    EXPECT_TRUE(Shown(volumeOff));
    s.Restart();
    // The fallback is the opposite of the expected value, so a missing entry would fail the check.
    // The later read does the same with 0 and 1.
    EXPECT_EQ(PlayerPrefs::GetInt("GameVolume", 1), 0);
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.0f);
    EXPECT_TRUE(Shown(volumeOff));
    EXPECT_FALSE(Shown(volumeOn));
    s.settings->ToggleVolume();
    EXPECT_FLOAT_EQ(AudioListener::volume, 1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("GameVolume", 0), 1);
}

TEST_F(Settings, AutomaticFireToggledAtNightSwitchesTheControlsAtOnce) {
    s.Load();
    NightFalls();
    // The look and fire controls follow the mode on the next frame, while the mode itself and the
    // reload button change within the call.
    s.Step();
    ASSERT_FALSE(s.controller->autoMode);
    ASSERT_FALSE(s.lookUI->activeSelf());

    s.settings->ToggleAutoShoot();
    EXPECT_TRUE(s.controller->autoMode);
    EXPECT_TRUE(s.controller->userPrefAutoMode);
    EXPECT_TRUE(s.reloadButton->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(autoOff));
    EXPECT_FALSE(Shown(autoOn));
    // Reading after a reopen shows that the toggle saved the value and did not merely hold it in
    // memory.
    s.store.Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("AutoShoot", 1), 0);
    s.Step();
    EXPECT_TRUE(s.lookUI->activeSelf());
    EXPECT_TRUE(s.fireUI->activeSelf());

    s.settings->ToggleAutoShoot();
    EXPECT_FALSE(s.controller->autoMode);
    EXPECT_FALSE(s.reloadButton->gameObject()->activeSelf());
    s.Step();
    EXPECT_FALSE(s.lookUI->activeSelf());
    EXPECT_FALSE(s.fireUI->activeSelf());
}

TEST_F(Settings, AutomaticFireToggledByDayChangesOnlyThePreference) {
    s.Load();
    // By day the hand-aiming mode holds whatever the preference says. Two toggles take the
    // preference to true and back to false while autoMode stays true.
    s.settings->ToggleAutoShoot();
    EXPECT_TRUE(s.controller->autoMode);
    EXPECT_TRUE(s.controller->userPrefAutoMode);
    s.settings->ToggleAutoShoot();
    EXPECT_TRUE(s.controller->autoMode);  // by day the player aims by hand
    EXPECT_FALSE(s.controller->userPrefAutoMode);
}

TEST_F(Settings, WithoutAPlayerTheToggleStillStoresAndSwitchesIcons) {
    World world;
    MemoryPreferenceStore store;
    // Replaces the store that the fixture's scene installed. That scene is never loaded here, so
    // this world holds no player.
    PlayerPrefs::SetStore(&store);
    SettingsManager* settings = world.CreateGameObject("Settings")->AddComponent<SettingsManager>();
    GameObject* on = world.CreateGameObject("On");
    settings->autoShootOnImage = on->AddComponent<Image>();
    // Lets the settings start before the toggle, which then goes from the default 1 to 0.
    world.Step();
    settings->ToggleAutoShoot();
    EXPECT_FALSE(on->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("AutoShoot", 1), 0);
    // The local store is about to be destroyed, so the fixture's own store is put back first.
    PlayerPrefs::SetStore(&s.store);
}

// Starts run in creation order. The game scene makes the settings after the player, so the
// stored setting decides the preference over the scene's initial aiming mode.
TEST(SettingsSceneOrder, SettingsCreatedAfterThePlayerDecideThePreference) {
    MemoryPreferenceStore store;
    PlayerPrefs::SetStore(&store);
    // Automatic fire on, which contradicts the hand-aiming mode that addPlayer sets. Whichever
    // start runs last therefore shows in the result.
    PlayerPrefs::SetInt("AutoShoot", 1);
    auto addPlayer = [](World& world) {
        GameObject* player = world.CreateGameObject("Player");
        player->tag = "Oyuncu";
        ThirdPersonCharacterController* controller = player->AddComponent<ThirdPersonCharacterController>();
        controller->autoMode = true;  // the scene's initial mode: aiming by hand
        return controller;
    };
    {
        // Each order gets a world in its own block, so the first player is gone before the second
        // is made.
        World world;
        ThirdPersonCharacterController* controller = addPlayer(world);
        world.CreateGameObject("Settings")->AddComponent<SettingsManager>();
        world.Step();
        EXPECT_FALSE(controller->userPrefAutoMode);  // automatic fire is on
    }
    {
        // Built the other way round, the controller's start would copy the scene's mode last.
        World world;
        world.CreateGameObject("Settings")->AddComponent<SettingsManager>();
        ThirdPersonCharacterController* controller = addPlayer(world);
        world.Step();
        EXPECT_TRUE(controller->userPrefAutoMode);
    }
    // Detached before the local store goes out of scope, so later tests do not reach a destroyed
    // object.
    PlayerPrefs::SetStore(nullptr);
}

}  // namespace
