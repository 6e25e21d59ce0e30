#pragma once
// An on-screen joystick: a horizontal and a vertical axis in -1..1, inside the unit
// circle. A player's finger moves it through the pointer events (press, drag, release on
// its RectTransform); the autopilot and tests set it directly with SetInput.
//
//   float h = movementJoystick->Horizontal(), v = movementJoystick->Vertical();
#include "platform/core/Behaviour.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/util/Vector3.h"

enum class AxisOptions { Both, Horizontal, Vertical };

class Joystick : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    float handleRange = 1;                   // handle travel as a fraction of the joystick's radius, > 0; default 1
    float deadZone = 0;                      // deflection below which the input is zero, 0..1; default 0
    AxisOptions axisOptions = AxisOptions::Both;  // axes that move; default Both

    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    Vector2 Direction() const { return input_; }

    // Sets the deflection: the locked axis is dropped, a length above 1 is scaled back to 1,
    // a length below deadZone gives zero.
    void SetInput(float x, float y);
    // Lets go: both axes 0.
    void Release();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDisable() override;

private:
    Vector2 input_;
};
