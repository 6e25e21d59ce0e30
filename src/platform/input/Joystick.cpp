#include "platform/input/Joystick.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/InputTap.h"
#include "platform/ui/RectTransformUtility.h"

void Joystick::SetInput(float x, float y) {
    // Heard as given, so that giving it again lands on the same deflection.
    if (InputListener* heard = InputTap::Hear()) heard->OnStick(*this, {x, y});
    if (axisOptions == AxisOptions::Horizontal) y = 0;
    if (axisOptions == AxisOptions::Vertical) x = 0;
    Vector2 v{x, y};
    float length = v.magnitude();
    if (length > 1)
        v = v * (1.0f / length);
    else if (length <= deadZone)
        v = {};
    input_ = v;
}

void Joystick::Release() {
    if (InputListener* heard = InputTap::Hear()) heard->OnStick(*this, {});
    input_ = {};
}

// The finger's offset from the joystick's centre, as a fraction of its radius times handleRange.
void Joystick::OnDrag(PointerEventData& eventData) {
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    Vector2 local;
    if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, eventData.position,
                                                                         eventData.pressEventCamera, local))
        return;
    Rect r = rt->rect();
    Vector2 centre = r.center();
    float rx = r.width * 0.5f * handleRange, ry = r.height * 0.5f * handleRange;
    if (rx <= 0 || ry <= 0) return;
    SetInput((local.x - centre.x) / rx, (local.y - centre.y) / ry);
}

void Joystick::OnPointerDown(PointerEventData& eventData) { OnDrag(eventData); }

void Joystick::OnPointerUp(PointerEventData&) { Release(); }

// The game letting go of its own control is no input of the player.
void Joystick::OnDisable() { input_ = {}; }
