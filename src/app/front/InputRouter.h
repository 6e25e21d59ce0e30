#pragma once
// Where every input event goes: pointers to the PointerRouter (in the engine's screen pixels),
// keys to the KeyboardRouter, a gamepad to the GamepadRouter, and what concerns the window itself (Esc, a resize, the focus,
// closing) back to the play loop as a request. The same router serves the window, input files
// and, with no display at all, the tests.
#include "app/front/GamepadRouter.h"
#include "app/front/InputEvent.h"
#include "app/front/KeyboardRouter.h"
#include "app/front/PointerRouter.h"

#include <optional>

class World;

class InputRouter {
public:
    // What the play loop should do after the events of a frame.
    struct Requests {
        bool togglePause = false;  // Esc or Start
        bool toggleBindings = false;  // F1
        bool focusLost = false;
        bool quit = false;
        std::optional<Vector2> resize;  // the new drawable size in pixels
    };

    explicit InputRouter(World& world) : pointers_(world), keys_(world, pointers_), pad_(world, keys_) {}

    // Handles one event; `paused` events of the game (pointers, play keys) are held back while
    // the pause panel is up, except what the panel itself needs (Esc, quit, resize, focus).
    void Handle(const InputEvent& e, Requests& requests, bool paused = false);
    // Once a frame before the step.
    void BeginFrame() {
        keys_.Steer();
        pad_.Steer();
    }

    PointerRouter& pointers() { return pointers_; }
    KeyboardRouter& keys() { return keys_; }
    GamepadRouter& pad() { return pad_; }
    // The engine's screen position of a window pixel.
    static Vector2 ToScreen(float x, float y);

private:
    PointerRouter pointers_;
    KeyboardRouter keys_;
    GamepadRouter pad_;
};
