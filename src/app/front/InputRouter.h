#pragma once
// Where every input event goes: pointers to the PointerRouter (in the engine's screen pixels),
// keys to the KeyboardRouter, and what concerns the window itself (Esc, a resize, the focus,
// closing) back to the play loop as a request. The same router serves the window, input files
// and, with no display at all, the tests.
#include "app/front/InputEvent.h"
#include "app/front/KeyboardRouter.h"
#include "app/front/PointerRouter.h"

#include <optional>

class World;

class InputRouter {
public:
    // What the play loop should do after the events of a frame.
    struct Requests {
        bool togglePause = false;  // Esc
        bool focusLost = false;
        bool quit = false;
        std::optional<Vector2> resize;  // the new drawable size in pixels
    };

    explicit InputRouter(World& world) : world_(world), pointers_(world), keys_(world, pointers_) {}

    // Handles one event; `paused` events of the game (pointers, play keys) are held back while
    // the pause panel is up, except what the panel itself needs (Esc, quit, resize, focus).
    void Handle(const InputEvent& e, Requests& requests, bool paused = false);
    // Once a frame before the step.
    void BeginFrame() { keys_.Steer(); }

    PointerRouter& pointers() { return pointers_; }
    KeyboardRouter& keys() { return keys_; }
    // The engine's screen position of a window pixel.
    static Vector2 ToScreen(float x, float y);

private:
    World& world_;
    PointerRouter pointers_;
    KeyboardRouter keys_;
};
