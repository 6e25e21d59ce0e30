/*
 * Turns one finger's press and drags into stick input, measured in screen pixels from the ghost
 * shown. A press near enough takes hold and drags move the remembered finger point. Update pushes
 * again each frame, because the ghost's place on the screen can change while the finger rests.
 * Lifting the finger, disabling the component or losing the ghost releases the stick.
 */
#include "hud/GhostDrag.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Joystick.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace {

float ShorterSide() { return static_cast<float>(std::min(Screen::width(), Screen::height())); }

}  // namespace

bool GhostDrag::GhostOnScreen(Vector2& at) const {
    const Camera* camera = Camera::main(world());
    if (!camera) return false;
    for (const Ref<GameObject>& ghost : ghosts) {
        if (!ghost || !ghost->activeInHierarchy()) continue;
        const Vector3 p = camera->WorldToScreenPoint(ghost->transform()->position());
        // A point level with the camera or behind it has no usable place on the screen.
        if (p.z <= 0) return false;
        at = {p.x, p.y};
        return true;
    }
    return false;
}

void GhostDrag::OnPointerDown(PointerEventData& e) {
    Vector2 ghost;
    if (holding_ || !stick || !GhostOnScreen(ghost)) return;
    const Vector2 d = e.position - ghost;
    if (std::sqrt(d.x * d.x + d.y * d.y) > grabShare * ShorterSide()) return;
    holding_ = true;
    pointer_ = e.pointerId;
    finger_ = ghost;  // a press alone moves nothing
}

void GhostDrag::OnDrag(PointerEventData& e) {
    if (!holding_ || e.pointerId != pointer_) return;
    finger_ = e.position;
    Push();
}

void GhostDrag::OnPointerUp(PointerEventData& e) {
    if (holding_ && e.pointerId == pointer_) LetGo();
}

void GhostDrag::Update() {
    if (holding_) Push();
}

void GhostDrag::Push() {
    Vector2 ghost;
    if (!stick || !GhostOnScreen(ghost)) {
        LetGo();
        return;
    }
    // The camera looks down the field without turning: up the screen is forward, as on the stick.
    const Vector2 d = finger_ - ghost;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length < stopPixels) {
        stick->SetInput(0, 0);
        return;
    }
    // With a shorter side of 1080 pixels, the default 0.08 gives a full push at 86.4 pixels, so a
    // finger 43.2 away pushes by half.
    const float full = std::max(1.0f, fullPushShare * ShorterSide());
    const float push = std::min(1.0f, length / full);
    stick->SetInput(d.x / length * push, d.y / length * push);
}

void GhostDrag::LetGo() {
    // Only a held drag releases the stick, so disabling an idle one leaves other input on it
    // alone.
    if (holding_ && stick) stick->Release();
    holding_ = false;
}
