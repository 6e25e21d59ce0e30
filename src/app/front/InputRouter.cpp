/*
 * Sorts each event by who must deal with it. Window matters become requests for the caller, Esc
 * may toggle the pause, and what is left goes to the pointer or keyboard router unless the game is
 * paused. Positions are flipped to the engine's lower-left origin on the way.
 */
#include "app/front/InputRouter.h"

#include "platform/input/Input.h"
#include "platform/render/Screen.h"

// With a screen 960 high, y = 600 from the top becomes 360 from the bottom.
Vector2 InputRouter::ToScreen(float x, float y) { return {x, static_cast<float>(Screen::height()) - y}; }

void InputRouter::Handle(const InputEvent& e, Requests& requests, bool paused) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::Quit: requests.quit = true; return;
        case Kind::Resize: requests.resize = Vector2{e.x, e.y}; return;
        case Kind::FocusLost:
            requests.focusLost = true;
            // The releases may go to another window once the focus is gone, so whatever is held is
            // let go here.
            pointers_.CancelAll();
            keys_.ReleaseAll();
            return;
        case Kind::FocusGained: return;
        default: break;
    }
    // Tested before the pause check, so Esc can also end a pause. While a text field has the
    // focus, Esc is treated as an ordinary key.
    if (e.kind == Kind::KeyDown && e.key == KeyCode::Escape && !pointers_.focusedField()) {
        requests.togglePause = true;
        return;
    }
    // Letting go still counts while paused, so nothing stays held down behind the panel.
    if (paused && e.kind == Kind::KeyUp) return keys_.Key(e.key, false), void();
    if (paused && e.kind == Kind::PointerUp) return pointers_.Up(e.pointer, ToScreen(e.x, e.y));
    if (paused) return;
    const Vector2 at = ToScreen(e.x, e.y);
    switch (e.kind) {
        case Kind::PointerDown:
            keys_.ClearSelection();
            pointers_.Down(e.pointer, at);
            break;
        case Kind::PointerMove:
            // Fingers must not move the mouse position, which the wheel case below reads.
            if (e.pointer == InputEvent::kMouse) Input::SetMousePosition({at.x, at.y, 0});
            pointers_.Move(e.pointer, at);
            break;
        case Kind::PointerUp: pointers_.Up(e.pointer, at); break;
        // A wheel event carries only its turn in y, so the place comes from the mouse position.
        case Kind::Wheel: pointers_.Wheel({Input::mousePosition().x, Input::mousePosition().y}, e.y); break;
        case Kind::KeyDown: keys_.Key(e.key, true); break;
        case Kind::KeyUp: keys_.Key(e.key, false); break;
        case Kind::Text: pointers_.Type(e.text); break;
        default: break;
    }
}
