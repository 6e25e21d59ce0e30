#pragma once
// A gamepad: the left stick pushes the movement stick, the right stick the look stick (while
// it is shown); the buttons of KeyBindings press their buttons on screen; the D-pad walks the
// controls of the topmost screen and A presses the selected one, as the arrows and Enter do;
// Start is left to the caller (it pauses). Sticks rest inside a dead zone so a worn pad does
// not creep.
#include <string_view>

class Joystick;
class KeyboardRouter;
class World;

class GamepadRouter {
public:
    static constexpr float kDeadZone = 0.2f;

    GamepadRouter(World& world, KeyboardRouter& keys) : world_(world), keys_(keys) {}

    // Returns true when the button was Start going down (the caller pauses or resumes).
    bool Button(std::string_view name, bool down);
    // `value` is -1..1 with down and right positive, as SDL reports it.
    void Axis(std::string_view name, float value);
    // Once a frame, before the world steps: the sticks held now move the on-screen sticks.
    void Steer();
    // Forgets both sticks (the window lost the focus, or the pad went away).
    void ReleaseAll();

private:
    struct Stick {
        float x = 0, y = 0;
        bool steering = false;  // it moved its on-screen stick last frame
    };
    void Steer(Stick& stick, std::string_view joystickName);

    World& world_;
    KeyboardRouter& keys_;
    Stick left_, right_;
};
