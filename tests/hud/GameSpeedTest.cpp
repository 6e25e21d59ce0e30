// The night's 2x: on and off by its button, and back to 1x when the night's controls hide or
// a menu opens over them.
#include "hud/GameSpeed.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace {

// The button hangs under NightControls, so hiding the controls takes the button out of play as
// well, while the menu stands apart. The constructor closes the menu and runs one step, so each
// test starts at 1x with nothing open.
struct SpeedRig {
    World world;
    GameObject* nightControls = world.CreateGameObject("NightControls");
    GameObject* button = world.CreateGameObject("FastForwardButton", nightControls->transform());
    GameObject* menu = world.CreateGameObject("SettingsPanel");
    GameSpeed* speed = button->AddComponent<GameSpeed>();
    Text* caption = world.CreateGameObject("Caption", button->transform())->AddComponent<Text>();

    SpeedRig() {
        speed->caption = caption;
        speed->menus.emplace_back(menu);
        menu->SetActive(false);
        world.Step();
    }
};

}  // namespace

TEST(GameSpeed, ItsButtonTurnsTwiceTheSpeedOnAndOff) {
    SpeedRig r;
    EXPECT_EQ(GameSpeed::StepsPerFrame(r.world), 1);
    r.speed->Toggle();
    EXPECT_EQ(GameSpeed::StepsPerFrame(r.world), GameSpeed::kFast);
    EXPECT_EQ(r.caption->text, GameSpeed::kOn);
    r.speed->Toggle();
    EXPECT_EQ(GameSpeed::StepsPerFrame(r.world), 1);
    EXPECT_EQ(r.caption->text, GameSpeed::kOff);
}

TEST(GameSpeed, TheDayHidingTheNightsControlsEndsIt) {
    SpeedRig r;
    r.speed->Toggle();
    // No step runs before the next check: the speed has to fall back at once when the parent goes
    // inactive, not a frame later.
    r.nightControls->SetActive(false);
    EXPECT_EQ(GameSpeed::StepsPerFrame(r.world), 1);
    // The next night starts at 1x.
    r.nightControls->SetActive(true);
    EXPECT_EQ(GameSpeed::StepsPerFrame(r.world), 1);
    EXPECT_EQ(r.caption->text, GameSpeed::kOff);
}

TEST(GameSpeed, AMenuOverTheNightEndsItAndItCannotStartUnderOne) {
    SpeedRig r;
    r.speed->Toggle();
    r.menu->SetActive(true);
    // An opening menu gets one frame to be noticed, unlike the hidden controls above.
    r.world.Step();
    EXPECT_EQ(GameSpeed::StepsPerFrame(r.world), 1);
    r.speed->Toggle();
    EXPECT_EQ(GameSpeed::StepsPerFrame(r.world), 1);
    // No frame runs between closing the menu and the toggle, so the refusal must not outlast the
    // menu.
    r.menu->SetActive(false);
    r.speed->Toggle();
    EXPECT_EQ(GameSpeed::StepsPerFrame(r.world), GameSpeed::kFast);
}
