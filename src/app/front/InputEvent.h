#pragma once
// One thing a person did, as every input source reports it: the window (mouse, touch,
// keyboard), an input file, and later a gamepad. Positions are window pixels with the origin
// at the top left, as a person and a screenshot see them; the front end turns them into the
// engine's screen pixels (origin lower left).
#include "platform/input/KeyCode.h"

#include <string>

struct InputEvent {
    enum class Kind {
        PointerDown,  // a mouse button or a finger goes down
        PointerMove,  // it moves (a mouse also moves with no button held)
        PointerUp,    // it comes up
        Wheel,        // the mouse wheel turns; y > 0 scrolls up
        KeyDown,
        KeyUp,
        Text,         // typed text, UTF-8
        Resize,       // the drawable area is now x by y pixels
        FocusLost,
        FocusGained,
        Quit,         // the window was closed
    };
    static constexpr int kMouse = -1;  // pointer id of the mouse; fingers are 0, 1, ...

    Kind kind = Kind::PointerMove;
    int pointer = kMouse;
    float x = 0, y = 0;  // pixels from the top left (Resize: the size; Wheel: the turn)
    KeyCode key = KeyCode::None;
    std::string text;
};
