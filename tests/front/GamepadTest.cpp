// A gamepad reaches the game through the same router as the keys: the events are those the
// window makes of SDL's controller events.
#include "FrontFixture.h"

#include "app/front/KeyBindings.h"
#include "common/SceneNames.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "skills/ExampleSkillSetup.h"

namespace {

// Sends controller events through the router and reads the outcome from the on-screen joystick,
// the player's position, the selected control or the panels shown. A stick takes two steps: the
// axis event is handed in, then BeginFrame runs before the joystick is read, and the world must
// advance before the player has moved. Buttons act as soon as they are handled, and the
// directional pad moves the selection kept in the router's keys(), which "a" then presses.
class GamepadTest : public FrontTest {
protected:
    InputRouter::Requests Pad(InputEvent::Kind kind, const std::string& name, float value = 0, bool paused = false) {
        InputEvent e;
        e.kind = kind;
        e.text = name;
        e.x = value;
        InputRouter::Requests r;
        router->Handle(e, r, paused);
        return r;
    }
    // Returns what the press asked for; anything the release asks for is dropped, so a request has
    // to come on the way down.
    InputRouter::Requests PadPress(const std::string& name, bool paused = false) {
        InputRouter::Requests r = Pad(InputEvent::Kind::PadDown, name, 0, paused);
        Pad(InputEvent::Kind::PadUp, name, 0, paused);
        return r;
    }
    Joystick* Stick(const char* name) { return world->Find(name)->GetComponent<Joystick>(); }
    Vector3 PlayerAt() { return world->FindWithTag(SceneNames::PlayerTag)->transform()->position(); }
};

TEST_F(GamepadTest, TheLeftStickWalksThePlayerAndLettingGoStopsHim) {
    const Vector3 start = PlayerAt();
    Pad(InputEvent::Kind::PadAxis, "leftx", 1.0f);
    router->BeginFrame();
    EXPECT_NEAR(Stick("MovementJoystick")->Horizontal(), 1, 1e-3f);
    EXPECT_NEAR(Stick("MovementJoystick")->Vertical(), 0, 1e-3f);
    world->Advance(1.0f);
    const Vector3 walked = PlayerAt();
    EXPECT_GT((walked - start).magnitude(), 0.5f);

    // Resting inside the dead zone is letting go.
    Pad(InputEvent::Kind::PadAxis, "leftx", 0.1f);
    router->BeginFrame();
    EXPECT_FLOAT_EQ(Stick("MovementJoystick")->Horizontal(), 0);
    world->Advance(1.0f);
    // The player may drift a little while stopping, but less than the 0.5 a second of walking must
    // exceed.
    EXPECT_LT((PlayerAt() - walked).magnitude(), 0.3f);
}

TEST_F(GamepadTest, UpOnTheStickIsForwardAndACornerIsNoFasterThanAnEdge) {
    Pad(InputEvent::Kind::PadAxis, "lefty", -1.0f);  // SDL: up is negative
    Pad(InputEvent::Kind::PadAxis, "leftx", 1.0f);
    router->BeginFrame();
    // Both axes at full give a vector of length 1.414, which is cut back to 1, so each part is 1 /
    // 1.414 = 0.7071. The sign of the vertical one turns over on the way.
    EXPECT_NEAR(Stick("MovementJoystick")->Vertical(), 0.7071f, 1e-3f);
    EXPECT_NEAR(Stick("MovementJoystick")->Horizontal(), 0.7071f, 1e-3f);
}

TEST_F(GamepadTest, StartAsksForThePauseAndWhilePausedTheButtonsDoNothing) {
    EXPECT_TRUE(PadPress("start").togglePause);
    // The router only passes the wish on; whether the game is paused is told to it with each
    // event.
    EXPECT_TRUE(PadPress("start", true).togglePause);  // and again to resume
    // The same button is tried paused and then running. Without the second press, the first check
    // would also pass if "back" did nothing at all.
    EXPECT_FALSE(PadPress("back", true).togglePause);
    EXPECT_TRUE(Shown("NextNightButton"));
    PadPress("back");
    EXPECT_FALSE(Shown("NextNightButton"));  // the night has begun
}

TEST_F(GamepadTest, TheDpadWalksTheControlsAndAPressesTheSelectedOne) {
    EXPECT_EQ(router->keys().selected(), nullptr);
    PadPress("dpdown");
    // The loop below reads the selected control's name straight away, so the test must end here if
    // there is none.
    ASSERT_NE(router->keys().selected(), nullptr);
    // Walk until the settings button is selected, then press it.
    for (int i = 0; i < 40 && router->keys().selected()->gameObject()->name != "SettingsButton"; ++i) {
        const Selectable* before = router->keys().selected();
        PadPress("dpright");
        // An unchanged selection means there was nothing further that way, so another direction is
        // tried. The limit of 40 rounds turns an unreachable button into a failed check, not an
        // endless loop.
        if (router->keys().selected() == before) PadPress("dpdown");
        if (router->keys().selected() == before) PadPress("dpup");
    }
    ASSERT_EQ(router->keys().selected()->gameObject()->name, "SettingsButton");
    PadPress("a");
    EXPECT_TRUE(Shown("SettingsPanel"));
    PadPress("b");  // closes the open screen
    EXPECT_FALSE(Shown("SettingsPanel"));
}

TEST_F(GamepadTest, TheDpadReachesAGreyedPlacementButtonAndASaysWhy) {
    Button* barricades = world->Find("BarricadesButton")->GetComponent<Button>();
    barricades->interactable = false;
    Text* caption = barricades->GetComponentInChildren<Text>(true);
    PadPress("dpdown");
    // Over to the day column on the left, then down it.
    auto at = [&] { return router->keys().selected()->gameObject()->name == "BarricadesButton"; };
    for (const char* way : {"dpleft", "dpdown"})
        for (int i = 0; i < 12 && !at(); ++i) {
            const Selectable* before = router->keys().selected();
            PadPress(way);
            // Leaves only the inner loop: once left leads no further, the walk goes on with down.
            if (router->keys().selected() == before) break;
        }
    ASSERT_EQ(router->keys().selected()->gameObject()->name, "BarricadesButton");
    PadPress("a");
    // Pressing a greyed button does not open its panel; the caption changes to give the reason.
    EXPECT_EQ(caption->text, "buy some in SUPPLIES");
    EXPECT_FALSE(Shown("BarikatKismi"));
}

TEST_F(GamepadTest, TheDpadReachesTheSkillsWhileAPointWaits) {
    ExampleSkillSetup* skills = world->FindObjectsOfType<ExampleSkillSetup>(true).front();
    skills->skillPoints = 1;
    // The scene gets a step to react to the new point before its button is looked for.
    world->Step();
    ASSERT_TRUE(Shown("SkillsButton"));
    PadPress("dpdown");
    // As a person does: press toward the control wanted, along the longer way first.
    const Vector2 goal = WindowCentre("SkillsButton");
    for (int i = 0; i < 20 && router->keys().selected()->gameObject()->name != "SkillsButton"; ++i) {
        const Vector2 from = WindowCentre(router->keys().selected()->gameObject()->name);
        // Window pixels grow downward, so a positive dy means down. From (100, 800) to a goal at
        // (400, 700), dx is 300 and dy is -100: right is pressed first, and up only if the
        // selection did not move.
        const float dx = goal.x - from.x, dy = goal.y - from.y;
        const char* across = dx > 0 ? "dpright" : "dpleft";
        const char* along = dy > 0 ? "dpdown" : "dpup";
        const Selectable* before = router->keys().selected();
        PadPress(std::abs(dx) > std::abs(dy) ? across : along);
        if (router->keys().selected() == before) PadPress(std::abs(dx) > std::abs(dy) ? along : across);
    }
    ASSERT_EQ(router->keys().selected()->gameObject()->name, "SkillsButton");
    PadPress("a");
    EXPECT_TRUE(skills->gameObject()->activeSelf());
}

TEST_F(GamepadTest, TheButtonCapsFollowTheDeviceUsedLast) {
    EXPECT_FALSE(router->keys().gamepadLast);
    PadPress("y");
    EXPECT_TRUE(router->keys().gamepadLast);
    Pad(InputEvent::Kind::PadAxis, "leftx", 0.05f);  // a resting stick's noise is no use
    Press(KeyCode::W);
    EXPECT_FALSE(router->keys().gamepadLast);
    // The keyboard was used last, so this is the noise that matters: if 0.05 counted as use, an
    // idle pad would switch the caps back while someone types.
    Pad(InputEvent::Kind::PadAxis, "leftx", 0.05f);
    EXPECT_FALSE(router->keys().gamepadLast);
    // These are the default buttons, so a test that installs other bindings must restore them
    // afterwards.
    EXPECT_EQ(KeyBindings::PadFor("ReloadButton"), "y");
    EXPECT_EQ(KeyBindings::PadFor("TurretRotateButton"), "leftshoulder");
}

TEST_F(GamepadTest, LosingTheFocusLetsGoOfTheSticks) {
    Pad(InputEvent::Kind::PadAxis, "leftx", -1.0f);
    router->BeginFrame();
    ASSERT_LT(Stick("MovementJoystick")->Horizontal(), -0.5f);
    InputEvent lost;
    lost.kind = InputEvent::Kind::FocusLost;
    InputRouter::Requests r;
    router->Handle(lost, r);
    // The joystick is let go while the event is handled, without waiting for the next frame.
    EXPECT_FLOAT_EQ(Stick("MovementJoystick")->Horizontal(), 0);
    // The remembered axis value must be cleared too, or this frame would push the joystick left
    // again with no new event.
    router->BeginFrame();
    EXPECT_FLOAT_EQ(Stick("MovementJoystick")->Horizontal(), 0);
}

}  // namespace
