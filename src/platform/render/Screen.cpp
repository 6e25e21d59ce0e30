/*
 * Keeps the screen's size, density and full-screen flag per game: the static calls read or write
 * the ScreenState of the current GameContext, so the answer depends on which context is current.
 */
#include "platform/render/Screen.h"

#include "platform/context/GameContext.h"

namespace {
// A game's screen. A new game keeps the screen its caller (the window) set.
struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 420;
    bool full = false;
    static ScreenState Inherit(const ScreenState& parent) { return parent; }
};
ScreenState& State() { return GameContext::Current().Get<ScreenState>(); }
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }

void Screen::SetResolution(int width, int height) {
    State().width = width < 1 ? 1 : width;
    State().height = height < 1 ? 1 : height;
}

// Zero, a negative number or NaN fails the comparison, and the previous dpi stays.
void Screen::SetDpi(float dpi) { State().dpi = dpi > 0 ? dpi : State().dpi; }

bool Screen::fullScreen() { return State().full; }
void Screen::SetFullScreen(bool on) { State().full = on; }
