#pragma once
// Keyboard and mouse state, class-wide. The front end reports changes between frames
// (SetKey, SetMousePosition) and calls EndFrame after each World::Step, so GetKeyDown and
// GetKeyUp are true during exactly one frame: the first one after the change.
//
//   if (Input::GetKeyDown(KeyCode::F12)) ...
#include "platform/input/KeyCode.h"
#include "platform/util/Vector3.h"

class Input {
public:
    static bool GetKey(KeyCode key);      // held now
    static bool GetKeyDown(KeyCode key);  // went down since the previous EndFrame
    static bool GetKeyUp(KeyCode key);    // went up since the previous EndFrame
    static bool anyKey();                 // some key is held
    static Vector3 mousePosition();       // screen pixels, origin lower left, z 0

    // Front end.
    static void SetKey(KeyCode key, bool down);
    static void SetMousePosition(const Vector3& position);
    // Ends the frame's key edges.
    static void EndFrame();
    // Releases every key and forgets every edge (tests and a lost window focus).
    static void Reset();
};
