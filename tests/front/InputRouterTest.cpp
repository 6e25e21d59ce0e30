// A person's pointers and keys reach the game's controls through the router, with no display.
#include "FrontFixture.h"

#include "platform/input/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "skills/ExampleSkillSetup.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// The name must belong to an object in the scene, as the result of Find is used without a check.
Joystick* Stick(World& w, const char* name) { return w.Find(name)->GetComponent<Joystick>(); }

TEST_F(FrontTest, AClickOnTheNextNightButtonStartsTheNight) {
    // The position is taken while the button is still shown; the click sends it away.
    const Vector2 next = WindowCentre("NextNightButton");
    Click(next);
    EXPECT_FALSE(Shown("NextNightButton"));  // it goes with the tap, the night has begun
}

TEST_F(FrontTest, AReleaseAwayFromThePressedButtonDoesNotClickIt) {
    const Vector2 next = WindowCentre("NextNightButton");
    Send(InputEvent::Kind::PointerDown, next);
    // Moving 300 pixels down takes the pointer off the button while it is still pressed. A click
    // needs the release on the same control as the press.
    Send(InputEvent::Kind::PointerMove, {next.x, next.y + 300});
    Send(InputEvent::Kind::PointerUp, {next.x, next.y + 300});
    EXPECT_TRUE(Shown("NextNightButton"));
}

TEST_F(FrontTest, ATapHitsTheTopmostScreenNotTheButtonUnderIt) {
    // Called on the button itself, past the router, so that opening the panel is only preparation
    // and the clicks below are what is tested.
    world->Find("SettingsButton")->GetComponent<Button>()->Click();
    ASSERT_TRUE(Shown("SettingsPanel"));
    // The supplies button's right end lies under the settings panel.
    GameObject* supplies = world->Find("SuppliesButton");
    Vector3 c[4];
    supplies->GetComponent<RectTransform>()->GetWorldCorners(c);
    // Five pixels inside the right edge, at half height. The corners count y from the bottom and a
    // click counts it from the top, hence the subtraction from the screen height.
    const Vector2 coveredEnd{c[2].x - 5, static_cast<float>(Screen::height()) - (c[0].y + c[2].y) * 0.5f};
    Click(coveredEnd);
    EXPECT_FALSE(Shown("MarketPanel"));
    // Its left end is clear of the panel and answers.
    Click({c[0].x + 5, coveredEnd.y});
    // This second click shows that the button does work, so the first one failed because of the
    // panel and not because of the button.
    EXPECT_TRUE(Shown("MarketPanel"));
}

TEST_F(FrontTest, OneFingerHoldsTheStickWhileAnotherPressesAButton) {
    const Vector2 stick = WindowCentre("MovementJoystick");
    // The last argument is the pointer's number. Finger 0 owns the stick from here until its own
    // release, and finger 1 makes the click in between.
    Send(InputEvent::Kind::PointerDown, stick, 0);
    Send(InputEvent::Kind::PointerMove, {stick.x + 80, stick.y}, 0);
    EXPECT_GT(Stick(*world, "MovementJoystick")->Horizontal(), 0.5f);
    EXPECT_NEAR(Stick(*world, "MovementJoystick")->Vertical(), 0, 0.05f);

    Click(WindowCentre("SettingsButton"), 1);
    EXPECT_TRUE(Shown("SettingsPanel"));
    // A router that kept one pressed control for all pointers would have dropped the stick when
    // finger 1 came up.
    EXPECT_GT(Stick(*world, "MovementJoystick")->Horizontal(), 0.5f);  // still held

    Send(InputEvent::Kind::PointerUp, {stick.x + 80, stick.y}, 0);
    EXPECT_FLOAT_EQ(Stick(*world, "MovementJoystick")->Horizontal(), 0);
}

TEST_F(FrontTest, AfterAResizeTheButtonsAnswerWhereTheyAreNowDrawn) {
    const Vector2 before = WindowCentre("NextNightButton");
    Resize(960, 540);
    const Vector2 after = WindowCentre("NextNightButton");
    // If the button had hardly moved, both clicks would land on it and the test could not tell the
    // old place from the new.
    ASSERT_GT((after - before).magnitude(), 50);
    Click(before);
    EXPECT_TRUE(Shown("NextNightButton"));  // nothing is there any more
    Click(after);
    EXPECT_FALSE(Shown("NextNightButton"));
}

// The screens are laid out for a portrait phone; a landscape window (a desktop's full screen)
// must still show every control of the day apart from the others, where a tap reaches it.
// A control by name, shown or not: the night's controls are laid out by day too.
GameObject* FindAny(World& w, const std::string& name) {
    for (GameObject* o : w.objects())
        if (o->name == name && !o->destroyQueued()) return o;
    return nullptr;
}

TEST_F(FrontTest, OnALandscapeWindowTheDaysControlsStandApart) {
    struct Box {
        std::string name;
        float left, bottom, right, top;
    };
    // What shows together: the day's controls by day, the night's by night.
    const std::vector<std::vector<const char*>> together{
        {"HealthSlider", "ArmoryButton", "SuppliesButton", "BarricadesButton", "TurretsButton", "MinesButton",
         "NextNightButton", "SettingsButton", "MovementJoystick", "LookJoystick", "FireButton", "ReloadButton",
         "ForecastButton", "SkillsButton", "ComingWavePanel"},
        {"HealthSlider", "SettingsButton", "MovementJoystick", "LookJoystick", "FireButton", "ReloadButton",
         "GrenadeButton", "ZombiesLeftText", "FastForwardButton"}};
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1280, 720}, std::pair{1920, 1080}}) {
        Resize(w, h);
        for (const auto& names : together) {
            std::vector<Box> boxes;
            for (const char* name : names) {
                GameObject* o = FindAny(*world, name);
                ASSERT_NE(o, nullptr) << name;
                Vector3 c[4];
                o->GetComponent<RectTransform>()->GetWorldCorners(c);
                boxes.push_back({name, c[0].x, c[0].y, c[2].x, c[2].y});
                EXPECT_GE(c[0].x, -0.5f) << name << " at " << w << "x" << h;
                EXPECT_LE(c[2].x, static_cast<float>(w) + 0.5f) << name << " at " << w << "x" << h;
                EXPECT_GE(c[0].y, -0.5f) << name << " at " << w << "x" << h;
                EXPECT_LE(c[2].y, static_cast<float>(h) + 0.5f) << name << " at " << w << "x" << h;
            }
            for (size_t i = 0; i < boxes.size(); ++i)
                for (size_t j = i + 1; j < boxes.size(); ++j) {
                    const Box& a = boxes[i];
                    const Box& b = boxes[j];
                    const bool apart = a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom;
                    EXPECT_TRUE(apart) << a.name << " overlaps " << b.name << " at " << w << "x" << h;
                }
        }
        Click(WindowCentre("SettingsButton"));
        EXPECT_TRUE(Shown("SettingsPanel")) << "tapped where it is drawn at " << w << "x" << h;
        Press(KeyCode::X);
    }
}

TEST_F(FrontTest, LosingTheFocusLetsGoOfEverything) {
    const Vector2 stick = WindowCentre("MovementJoystick");
    Send(InputEvent::Kind::PointerDown, stick, 0);
    Send(InputEvent::Kind::PointerMove, {stick.x, stick.y - 80}, 0);
    // A key is held as well as the pointer, since the two are let go separately: one shows in the
    // joystick, the other in Input.
    Key(KeyCode::D, true);
    ASSERT_GT(Stick(*world, "MovementJoystick")->Vertical(), 0.5f);
    InputEvent lost;
    lost.kind = InputEvent::Kind::FocusLost;
    InputRouter::Requests r;
    router->Handle(lost, r);
    EXPECT_TRUE(r.focusLost);
    // There is no BeginFrame before this check, so the stick has to be let go while the event
    // itself is handled.
    EXPECT_FLOAT_EQ(Stick(*world, "MovementJoystick")->Vertical(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
}

TEST_F(FrontTest, WasdAndTheArrowsPushTheMovementStickUntilLetGo) {
    Joystick* stick = Stick(*world, "MovementJoystick");
    Key(KeyCode::W, true);
    Key(KeyCode::RightArrow, true);
    // Key events only record what is held; the stick gets its push here. W and the right arrow
    // together make (1, 1), brought back to length 1 as 0.7071 each.
    router->BeginFrame();
    EXPECT_NEAR(stick->Horizontal(), 0.7071f, 1e-3f);
    EXPECT_NEAR(stick->Vertical(), 0.7071f, 1e-3f);
    Key(KeyCode::W, false);
    Key(KeyCode::RightArrow, false);
    // The first frame after the release is the one that puts the stick back to zero.
    router->BeginFrame();
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0);
    // Once let go the keys leave the stick to a finger.
    stick->SetInput(0, -1);
    // With no key held, this frame must not write zero again, or a finger on the stick would be
    // overruled in every frame.
    router->BeginFrame();
    EXPECT_FLOAT_EQ(stick->Vertical(), -1);
}

TEST_F(FrontTest, APlayKeyPressesItsButtonOnlyWhenAPlayerCouldTapIt) {
    Press(KeyCode::Alpha1);  // the armory
    EXPECT_TRUE(Shown("WeaponPanel"));
    Press(KeyCode::X);       // close it
    EXPECT_FALSE(Shown("WeaponPanel"));
    world->Find("SettingsButton")->GetComponent<Button>()->Click();
    Press(KeyCode::Alpha2);  // the settings panel covers the supplies button
    // The key follows the same rule as a tap: a button covered by another screen is not pressed,
    // though its key is known.
    EXPECT_FALSE(Shown("MarketPanel"));
    Press(KeyCode::X);
    EXPECT_FALSE(Shown("SettingsPanel"));
    // The last panel has just been closed, so nothing covers the next night button and its key
    // works.
    Press(KeyCode::N);
    EXPECT_FALSE(Shown("NextNightButton"));
}

TEST_F(FrontTest, TabWalksTheReachableControlsAndEnterPressesTheSelectedOne) {
    world->Find("SettingsButton")->GetComponent<Button>()->Click();
    // Only the settings panel's own controls can be reached now: sound, automatic fire, full
    // screen, vertical sync, colour-blind colours, close.
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        Press(KeyCode::Tab);
        ASSERT_NE(router->keys().selected(), nullptr);
        seen.push_back(router->keys().selected()->gameObject()->name);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"VolumeToggle", "AutoShootToggle", "FullScreenToggle", "VsyncToggle",
                                              "PaletteToggle", "SettingsClose"}));
    Press(KeyCode::Tab);
    EXPECT_EQ(router->keys().selected()->gameObject()->name, "VolumeToggle");  // round again
    Press(KeyCode::DownArrow);
    EXPECT_EQ(router->keys().selected()->gameObject()->name, "FullScreenToggle");
    Press(KeyCode::DownArrow);
    EXPECT_EQ(router->keys().selected()->gameObject()->name, "PaletteToggle");
    Press(KeyCode::DownArrow);
    EXPECT_EQ(router->keys().selected()->gameObject()->name, "SettingsClose");
    Press(KeyCode::Return);
    EXPECT_FALSE(Shown("SettingsPanel"));
}

// The caption of the barricade button, greyed as with nothing in stock.
Text* GreyBarricades(World& w) {
    Button* button = w.Find("BarricadesButton")->GetComponent<Button>();
    button->interactable = false;
    return button->GetComponentInChildren<Text>(true);
}

TEST_F(FrontTest, ItsKeyOnAGreyedPlacementButtonSaysWhyAsATapDoes) {
    Text* caption = GreyBarricades(*world);
    const std::string before = caption->text;
    Press(KeyCode::B);
    EXPECT_EQ(caption->text, "buy some in SUPPLIES");
    EXPECT_FALSE(Shown("BarikatKismi"));
    world->Advance(2.5f);
    EXPECT_EQ(caption->text, before);
    // The settings screen covers it: no key reaches it then, greyed or not.
    world->Find("SettingsButton")->GetComponent<Button>()->Click();
    Press(KeyCode::B);
    EXPECT_EQ(caption->text, before);
}

TEST_F(FrontTest, TabReachesAGreyedButtonThatSaysWhyAndEnterMakesItSay) {
    Text* caption = GreyBarricades(*world);
    for (int i = 0; i < 40; ++i) {
        Press(KeyCode::Tab);
        if (router->keys().selected()->gameObject()->name == "BarricadesButton") break;
    }
    ASSERT_EQ(router->keys().selected()->gameObject()->name, "BarricadesButton");
    Press(KeyCode::Return);
    EXPECT_EQ(caption->text, "buy some in SUPPLIES");
    EXPECT_FALSE(Shown("BarikatKismi"));
}

TEST_F(FrontTest, KOpensTheSkillsWhileAPointWaits) {
    ExampleSkillSetup* skills = world->FindObjectsOfType<ExampleSkillSetup>(true).front();
    Press(KeyCode::K);
    EXPECT_FALSE(skills->gameObject()->activeSelf());  // no point: no SKILLS control
    skills->skillPoints = 1;
    world->Step();
    ASSERT_TRUE(Shown("SkillsButton"));
    Press(KeyCode::K);
    EXPECT_TRUE(skills->gameObject()->activeSelf());
}

TEST_F(FrontTest, EscAsksForThePauseAndWhilePausedTheGameGetsNoTaps) {
    // The request comes with the key going down; the release on the next line is sent only to
    // leave the key up.
    EXPECT_TRUE(Key(KeyCode::Escape, true).togglePause);
    Key(KeyCode::Escape, false);
    const Vector2 next = WindowCentre("NextNightButton");
    // The final true marks the game as paused. Press, release and the play key are all sent that
    // way, and none of them may begin the night.
    Send(InputEvent::Kind::PointerDown, next, InputEvent::kMouse, true);
    Send(InputEvent::Kind::PointerUp, next, InputEvent::kMouse, true);
    Key(KeyCode::N, true, true);
    EXPECT_TRUE(Shown("NextNightButton"));
    // A key let go behind the pause panel is not left held.
    Key(KeyCode::W, true);
    // Pausing holds back presses but not releases. If this one were dropped too, W would still
    // count as held after resuming and the player would walk by himself.
    Key(KeyCode::W, false, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

}  // namespace
