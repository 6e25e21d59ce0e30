/*
 * Corrects the local x and writes the position back only when a bound was crossed; y and z stay as
 * they are.
 */
#include "garage/DragLimit.h"

void DragLimit::Update() {
    Vector3 p = transform()->localPosition();
    bool moved = false;
    if (p.x < static_cast<float>(limitx)) {
        p.x = static_cast<float>(limitx);
        moved = true;
    }
    if (p.x > static_cast<float>(limity)) {
        p.x = static_cast<float>(limity);
        moved = true;
    }
    if (moved) transform()->SetLocalPosition(p);
}
