/*
 * Keeps the furthest position as a floor: after reaching 0.6, a move to 0.4 is written back as
 * 0.6.
 */
#include "hud/OneWayScroll.h"

void OneWayScroll::Update() {
    if (!scrollRect) return;
    const float pos = scrollRect->horizontalNormalizedPosition;
    if (pos < lastPos) {
        scrollRect->horizontalNormalizedPosition = lastPos;
    } else {
        lastPos = pos;
    }
}
