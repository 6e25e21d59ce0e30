#pragma once
// Lets a scroll view move only rightwards: a drag back to the left snaps to the furthest
// horizontal position reached so far.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/ScrollRect.h"

class OneWayScroll : public Behaviour {
public:
    Ref<ScrollRect> scrollRect;  // the view to restrict; scene

    void Update() override;

    float furthest() const { return lastPos; }

private:
    float lastPos = 0;  // furthest horizontal normalised position reached
};
