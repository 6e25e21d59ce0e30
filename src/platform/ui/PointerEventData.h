#pragma once
// One pointer event (mouse or touch) as the handlers receive it. Positions are screen
// pixels, origin lower left, y up.
#include "platform/util/Vector3.h"

class Camera;
class GameObject;

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
    Vector2 position;                    // the pointer now
    Vector2 delta;                       // movement since the previous event of this pointer
    Vector2 pressPosition;               // where the press began
    int pointerId = -1;                  // -1 mouse, 0.. touches
    PointerButton button = PointerButton::Left;
    Camera* pressEventCamera = nullptr;  // camera of the pressed canvas; nullptr for an overlay canvas
    GameObject* pointerPress = nullptr;  // the object that took the press, when known
    bool dragging = false;               // a drag has begun
};
