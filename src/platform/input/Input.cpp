#include "platform/input/Input.h"
#include "platform/context/GameContext.h"

#include "platform/ui/InputTap.h"

#include <array>

namespace {
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
struct KeyboardState {
    std::array<bool, kKeys> held{};
    std::array<bool, kKeys> wentDown{};
    std::array<bool, kKeys> wentUp{};
    Vector3 mouse;
};
// Each game's keyboard: what its front end (or its script) has pressed.
KeyboardState& state() { return GameContext::Current().Get<KeyboardState>(); }
size_t Index(KeyCode key) {
    auto i = static_cast<size_t>(key);
    return i < kKeys ? i : 0;  // out-of-range codes read as None
}
}  // namespace

bool Input::GetKey(KeyCode key) { return key != KeyCode::None && state().held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return key != KeyCode::None && state().wentDown[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return key != KeyCode::None && state().wentUp[Index(key)]; }

// Starts at 1 because slot 0 stands for None.
bool Input::anyKey() {
    for (size_t i = 1; i < kKeys; ++i)
        if (state().held[i]) return true;
    return false;
}

Vector3 Input::mousePosition() { return state().mouse; }

// A key pressed and released within one frame ends up not held but with both edges set, so
// GetKeyDown still catches the tap.
void Input::SetKey(KeyCode key, bool down) {
    if (key == KeyCode::None || static_cast<size_t>(key) >= kKeys) return;
    KeyboardState& s = state();
    size_t i = Index(key);
    if (s.held[i] == down) return;  // key repeat is not a new press
    if (InputListener* heard = InputTap::Hear()) heard->OnKey(key, down);
    s.held[i] = down;
    (down ? s.wentDown : s.wentUp)[i] = true;
}

void Input::SetMousePosition(const Vector3& position) { state().mouse = position; }

void Input::EndFrame() {
    state().wentDown.fill(false);
    state().wentUp.fill(false);
}

void Input::Reset() {
    KeyboardState& s = state();
    // A recorder hears each key let go, so a replay's keys are up where the player's were.
    if (InputListener* heard = InputTap::Hear())
        for (size_t i = 0; i < kKeys; ++i)
            if (s.held[i]) heard->OnKey(static_cast<KeyCode>(i), false);
    s.held.fill(false);
    // Clears the edges too, so the reset keys do not show in GetKeyUp. The mouse position stays.
    EndFrame();
}
