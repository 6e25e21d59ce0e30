/*
 * Feeds keys and stick positions in by hand and checks what game code would read from them. Input
 * is class-wide state: SetKey records a change, the down and up edges last until EndFrame, and the
 * held state stays until the key is released. A Joystick keeps its own direction, shaped by dead
 * zone, axis lock and the unit circle. The last test covers Outline's enabled flag.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/input/Outline.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts the frames in which its key went down, as a debug-key component does.
class KeyWatcher : public Behaviour {
public:
    // Frame numbers and not a count, so a press seen late differs from one seen on time.
    std::vector<int> downFrames;
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Alpha1)) downFrames.push_back(time().frameCount);
    }
};

// Clears the class-wide key state before and after, so a key left down does not reach another
// test.
class InputState : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputState, GetKeyDownIsTrueForOneFrameOnly) {
    World world;
    auto* watcher = world.CreateGameObject("debug")->AddComponent<KeyWatcher>();
    // The step has to come before EndFrame, which wipes the edge that Update looks for.
    auto frame = [&] {
        world.Step();
        Input::EndFrame();  // what the front end does after every frame
    };
    frame();
    Input::SetKey(KeyCode::Alpha1, true);
    frame();  // frame 2 sees the press
    frame();
    Input::SetKey(KeyCode::Alpha1, true);  // key repeat while held: no new press
    frame();
    EXPECT_EQ(watcher->downFrames, (std::vector<int>{2}));
    EXPECT_TRUE(Input::GetKey(KeyCode::Alpha1));
}

TEST_F(InputState, KeyUpEdgeAndRelease) {
    Input::SetKey(KeyCode::F12, true);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F12));
    EXPECT_TRUE(Input::anyKey());
    // Ends the down edge but not the hold; the key counts as held until SetKey says false.
    Input::EndFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F12));
    Input::SetKey(KeyCode::F12, false);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::F12));
    EXPECT_FALSE(Input::GetKey(KeyCode::F12));
    Input::EndFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::F12));
    EXPECT_FALSE(Input::anyKey());
}

TEST(Joystick, InputIsClampedToTheUnitCircle) {
    struct Case {
        float x, y, h, v;
    };
    const Case cases[] = {
        {0.25f, 0, 0.25f, 0},           // a quarter to the right stays a quarter
        {3, 4, 0.6f, 0.8f},             // beyond the rim: scaled back to length 1
        {1, 1, 0.70710678f, 0.70710678f},
        {-0.3f, -0.4f, -0.3f, -0.4f},
    };
    World world;
    auto* stick = world.CreateGameObject("movementJoystick")->AddComponent<Joystick>();
    for (const Case& c : cases) {
        stick->SetInput(c.x, c.y);
        EXPECT_NEAR(stick->Horizontal(), c.h, 1e-5f) << c.x << "," << c.y;
        EXPECT_NEAR(stick->Vertical(), c.v, 1e-5f) << c.x << "," << c.y;
        // Rounding may leave a scaled vector a hair over 1, hence the small allowance.
        EXPECT_LE(stick->Direction().magnitude(), 1.0f + 1e-6f);
    }
}

TEST(Joystick, DeadZoneAxisLockAndRelease) {
    World world;
    GameObject* o = world.CreateGameObject("look");
    auto* stick = o->AddComponent<Joystick>();
    stick->deadZone = 0.2f;
    // This vector is about 0.141 long, inside the dead zone of 0.2, so it reads as no input at
    // all.
    stick->SetInput(0.1f, 0.1f);
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    stick->deadZone = 0;
    stick->axisOptions = AxisOptions::Horizontal;
    // (0.5, 0.9) is about 1.03 long. An exact 0.5 is expected, so the vertical part is dropped
    // before the length is clamped; the other order would give about 0.486.
    stick->SetInput(0.5f, 0.9f);
    EXPECT_EQ(stick->Direction(), Vector2(0.5f, 0));
    o->SetActive(false);  // a hidden stick lets go
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
}

TEST(Outline, IsSwitchedThroughTheEnabledFlag) {
    World world;
    auto* outline = world.CreateGameObject("player")->AddComponent<Outline>();
    outline->SetEnabled(false);
    EXPECT_FALSE(outline->isActiveAndEnabled());
    outline->SetEnabled(true);
    EXPECT_TRUE(outline->isActiveAndEnabled());
}

}  // namespace
