#pragma once
// What the screens show, as data: every active element of the world's screen-space canvases, in
// the order they are painted (later ones over earlier ones), with its name, its box in window
// pixels (origin top left, as a pointer reports it), its text, and the state of its control;
// and the pause panel's items while it is open. The page's tests find a control by name and
// tap its centre, so a new layout or new art never leaves them probing an old place.
//
//   const Json screen = ScreenInventory::Take(world, height, paused, panelShown ? &pause : nullptr);
#include "platform/store/Json.h"

class PauseMenu;
class World;

class ScreenInventory {
public:
    // `height`: the window's drawable height in pixels; `paused`: whether the game is held;
    // `panel`: the pause panel when it is shown (not while the settings screen covers it).
    static Json Take(const World& world, int height, bool paused, const PauseMenu* panel);
};
