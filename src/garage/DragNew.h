#pragma once
// A knob dragged along a horizontal track: it follows the pointer while held, stays on the
// track's line and within 600 units either side of its centre.
#include "platform/core/Behaviour.h"
#include "platform/ui/PointerHandlers.h"

class DragNew : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    static constexpr float kReach = 600;  // UI units either side of the track's centre

    bool dragging = false;  // the pointer holds the knob

    void OnPointerDown(PointerEventData&) override { dragging = true; }
    void OnPointerUp(PointerEventData&) override { dragging = false; }
    void Update() override;
};
