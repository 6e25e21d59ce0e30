// SDL's virtual joystick stands in for a gamepad: plugged in, pressed, pushed and pulled out,
// it reaches the game as the InputEvents the router takes.
#include "app/front/GamepadDevices.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// Attaches a virtual pad, changes its state through SDL and reads back the InputEvents that
// GamepadDevices makes of SDL's queue. Nothing reaches pads by itself: every change, plugging in
// and pulling out included, takes effect only when Pump drains the queue into Translate.
class GamepadDevicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before SDL_Init so that it is in force when the joystick subsystem starts.
        SDL_SetHint(SDL_HINT_JOYSTICK_THREAD, "0");
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    void TearDown() override {
        // The pads are closed while SDL is still running, since their handles do not outlive
        // SDL_Quit.
        pads.CloseAll();
        SDL_Quit();
    }
    std::vector<InputEvent> Pump() {
        std::vector<InputEvent> out;
        SDL_Event ev;
        SDL_PumpEvents();
        while (SDL_PollEvent(&ev)) pads.Translate(ev, out);
        return out;
    }
    // The value is compared for buttons too, so a button event matches only with x at 0.
    static bool Has(const std::vector<InputEvent>& events, InputEvent::Kind kind, const std::string& name,
                    float value = 0) {
        for (const InputEvent& e : events)
            if (e.kind == kind && e.text == name && std::abs(e.x - value) < 1e-3f) return true;
        return false;
    }

    GamepadDevices pads;
};

TEST_F(GamepadDevicesTest, AVirtualPadIsOpenedPressedPushedAndLetGoWhenPulledOut) {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    Pump();
    ASSERT_EQ(pads.count(), 1u);
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr);

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
    // 32767 is the top of SDL's signed 16-bit axis range and arrives as 1.0.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    std::vector<InputEvent> events = Pump();
    EXPECT_TRUE(Has(events, InputEvent::Kind::PadDown, "start")) << events.size();
    EXPECT_TRUE(Has(events, InputEvent::Kind::PadAxis, "leftx", 1.0f));
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 0);
    EXPECT_TRUE(Has(Pump(), InputEvent::Kind::PadUp, "start"));

    // SDL counts the opens of a joystick, so this gives up only the test's own handle.
    SDL_JoystickClose(joystick);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    events = Pump();
    EXPECT_EQ(pads.count(), 0u);
    // The stick was still fully pushed when the pad went, so this zero comes from the removal;
    // without it the game would go on seeing a held stick.
    EXPECT_TRUE(Has(events, InputEvent::Kind::PadAxis, "leftx", 0.0f));
}

}  // namespace
