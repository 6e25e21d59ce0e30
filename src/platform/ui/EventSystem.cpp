/*
 * Finds the object under the pointer and hands pointer events to its receivers. Raycast walks the
 * root overlay canvases from the top down and returns the first graphic hit; the caller passes
 * that object to the event methods. These share Deliver, which reports the event to the input
 * listener, then climbs from the target to the first object with a live receiver. The press and
 * drag methods also record the outcome in the event data.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/InputTap.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>
#include <vector>

namespace {
// Receivers of kind H on one object that are live now.
template <class H>
std::vector<H*> LiveHandlers(GameObject* object) {
    std::vector<H*> out;
    // Goes through every component and casts, because the handler interfaces are not components
    // themselves.
    for (Component* c : object->GetComponents<Component>())
        if (auto* h = dynamic_cast<H*>(c); h && c->isActiveAndEnabled()) out.push_back(h);
    return out;
}

// Delivers to every live receiver of the nearest object, from the target upwards, that has one.
template <class H, class F>
GameObject* Deliver(PointerEventKind kind, GameObject* target, const PointerEventData& data, F call) {
    // Reported with the original target, before it is known whether anything will receive the
    // event.
    if (InputListener* heard = InputTap::Hear()) heard->OnPointer(kind, target, data);
    // Must come after Hear(): the guard raises the depth, and Hear() returns nullptr while the
    // depth is above zero. A Button::Click set off by this event is therefore not reported a
    // second time.
    const InputTap::Handling handling;
    for (GameObject* o = target; o; o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr) {
        // An inactive object is passed over, but the climb goes on to its parents.
        if (!o->activeInHierarchy()) continue;
        std::vector<H*> handlers = LiveHandlers<H>(o);
        if (handlers.empty()) continue;
        // The list is complete before the first call, so a receiver that an earlier one disables
        // still gets this event.
        for (H* h : handlers) call(*h);
        // Receivers further up get nothing. A click on a label without a click receiver inside a
        // button returns the button's object.
        return o;
    }
    return nullptr;
}

// Graphics of one canvas tree in draw order: parents before children, earlier siblings first.
void CollectGraphics(const Transform* t, std::vector<Graphic*>& out) {
    GameObject* o = t->gameObject();
    // Leaves out the whole subtree, not just this object.
    if (!o->activeInHierarchy()) return;
    for (Graphic* g : o->GetComponents<Graphic>()) out.push_back(g);
    for (const Transform* child : t->children()) CollectGraphics(child, out);
}
}  // namespace

GameObject* EventSystem::PointerDown(GameObject* target, PointerEventData& data) {
    GameObject* got = Deliver<IPointerDownHandler>(PointerEventKind::Down, target, data, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Set after delivery, so the handlers still see the previous value; nullptr when nothing took
    // the press.
    data.pointerPress = got;
    return got;
}

GameObject* EventSystem::PointerUp(GameObject* target, PointerEventData& data) {
    return Deliver<IPointerUpHandler>(PointerEventKind::Up, target, data, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
}

GameObject* EventSystem::PointerClick(GameObject* target, PointerEventData& data) {
    return Deliver<IPointerClickHandler>(PointerEventKind::Click, target, data, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

GameObject* EventSystem::BeginDrag(GameObject* target, PointerEventData& data) {
    GameObject* got = Deliver<IBeginDragHandler>(PointerEventKind::BeginDrag, target, data, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    // Stays false when nothing accepted the drag.
    data.dragging = got != nullptr;
    return got;
}

GameObject* EventSystem::Drag(GameObject* target, PointerEventData& data) {
    return Deliver<IDragHandler>(PointerEventKind::Drag, target, data, [&](IDragHandler& h) { h.OnDrag(data); });
}

GameObject* EventSystem::EndDrag(GameObject* target, PointerEventData& data) {
    GameObject* got = Deliver<IEndDragHandler>(PointerEventKind::EndDrag, target, data, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    // Cleared after delivery, whether or not a receiver was found, so the handlers still see the
    // flag as it was.
    data.dragging = false;
    return got;
}

GameObject* EventSystem::Raycast(const World& world, const Vector2& screenPosition) {
    std::vector<Canvas*> canvases;
    // Nested canvases are left out here because CollectGraphics reaches their graphics through the
    // root's tree.
    for (Canvas* c : world.FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas() && c->renderMode == RenderMode::ScreenSpaceOverlay &&
            c->gameObject()->GetComponent<GraphicRaycaster>())
            canvases.push_back(c);
    // Highest sorting order is on top; among equals the later canvas draws over the earlier.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    // Groups of equal order run from high to low, but each group is walked backwards. Canvases
    // found as A (order 5), B (1), C (1) are tested as A, C, B.
    for (auto it = canvases.begin(); it != canvases.end();) {
        int order = (*it)->sortingOrder;
        auto groupEnd = std::find_if(it, canvases.end(), [order](const Canvas* c) { return c->sortingOrder != order; });
        for (auto c = groupEnd; c != it;) {
            --c;
            std::vector<Graphic*> graphics;
            CollectGraphics((*c)->transform(), graphics);
            // Reversed draw order, so the first hit is the graphic drawn last.
            for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
                if (!(*g)->raycastTarget || !(*g)->isActiveAndEnabled()) continue;
                const RectTransform* rt = (*g)->rectTransform();
                if (rt && RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPosition))
                    return (*g)->gameObject();
            }
        }
        it = groupEnd;
    }
    return nullptr;
}
