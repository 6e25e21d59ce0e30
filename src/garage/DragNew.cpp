/*
 * The pointer sets the world position first; the local position is read after that, flattened to y
 * 0 and clamped, so the track wins.
 */
#include "garage/DragNew.h"

#include "platform/input/Input.h"
#include "platform/util/Mathf.h"

void DragNew::Update() {
    if (dragging) {
        Vector3 pointer = Input::mousePosition();
        transform()->SetPosition({pointer.x, pointer.y, 0});
    }
    Vector3 p = transform()->localPosition();
    p.y = 0;
    p.x = Mathf::Clamp(p.x, -kReach, kReach);
    transform()->SetLocalPosition(p);
}
