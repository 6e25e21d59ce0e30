/*
 * Turns pad events into button presses, selection moves and on-screen stick input. Button acts at
 * once, whereas Axis just stores the latest stick position, which Steer later applies to the
 * joysticks. Selection and joystick lookup are shared with the keyboard through keys_.
 */
#include "app/front/GamepadRouter.h"

#include "app/front/KeyBindings.h"
#include "app/front/KeyboardRouter.h"
#include "platform/core/World.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Button.h"

#include <cmath>

bool GamepadRouter::Button(std::string_view name, bool down) {
    keys_.gamepadLast = true;
    if (!down) return false;
    if (name == "start") return true;
    if (::Button* b = KeyBindings::PadTarget(world_, name)) return b->Click(), false;
    if (::Button* greyed = KeyBindings::GreyedPadTarget(world_, name)) return keys_.SayWhy(*greyed), false;
    // Reached when neither lookup found a button for the name; A with nothing selected steps down
    // instead of pressing.
    if (name == "dpup") keys_.Walk(KeyCode::UpArrow);
    else if (name == "dpdown") keys_.Walk(KeyCode::DownArrow);
    else if (name == "dpleft") keys_.Walk(KeyCode::LeftArrow);
    else if (name == "dpright") keys_.Walk(KeyCode::RightArrow);
    else if (name == "a") keys_.selected() ? keys_.PressSelected() : keys_.Walk(KeyCode::DownArrow);
    return false;
}

void GamepadRouter::Axis(std::string_view name, float value) {
    if (std::abs(value) > kDeadZone) keys_.gamepadLast = true;
    // Both y axes are negated, so pushing up is positive.
    if (name == "leftx") left_.x = value;
    else if (name == "lefty") left_.y = -value;
    else if (name == "rightx") right_.x = value;
    else if (name == "righty") right_.y = -value;
}

void GamepadRouter::Steer() {
    Steer(left_, "MovementJoystick");
    Steer(right_, "LookJoystick");
}

void GamepadRouter::Steer(Stick& stick, std::string_view joystickName) {
    const float length = std::sqrt(stick.x * stick.x + stick.y * stick.y);
    Joystick* target = keys_.Stick(joystickName);
    if (!target || !target->isActiveAndEnabled()) return void(stick.steering = false);
    if (length > kDeadZone) {
        // The pad's square corners reach past 1; the stick on screen is round.
        const float scale = length > 1 ? 1 / length : 1;
        // A corner at (1, 1) has length 1.41 and becomes (0.71, 0.71); (0.5, 0) goes through
        // unscaled.
        target->SetInput(stick.x * scale, stick.y * scale);
        stick.steering = true;
    } else if (stick.steering) {
        target->Release();  // once, so a finger afterwards is not fought
        stick.steering = false;
    }
}

void GamepadRouter::ReleaseAll() {
    left_.x = left_.y = right_.x = right_.y = 0;
    // Steering at once with both sticks at zero releases a held joystick now, not at the next
    // frame.
    Steer();
}
