#pragma once
// Delivers pointer events to UI receivers. The front end and the autopilot call it: find
// what is under the pointer with Raycast, then send the events of a tap or a drag. Each
// event goes to the nearest object (the target, else its closest ancestor) that has an
// active and enabled receiver of that kind; every such receiver on that object gets it.
// The return value is the object that received it, or nullptr.
#include "platform/ui/PointerEventData.h"

class GameObject;
class World;

class EventSystem {
public:
    static GameObject* PointerDown(GameObject* target, PointerEventData& data);
    static GameObject* PointerUp(GameObject* target, PointerEventData& data);
    static GameObject* PointerClick(GameObject* target, PointerEventData& data);
    static GameObject* BeginDrag(GameObject* target, PointerEventData& data);
    static GameObject* Drag(GameObject* target, PointerEventData& data);
    static GameObject* EndDrag(GameObject* target, PointerEventData& data);

    // The topmost active graphic with raycastTarget under a screen point, on overlay canvases
    // that carry a GraphicRaycaster (higher sortingOrder first, later siblings over earlier).
    static GameObject* Raycast(const World& world, const Vector2& screenPosition);
};
