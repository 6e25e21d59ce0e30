/*
 * Moves an element by the pointer's distance from where the drag began, then forces it back inside
 * an area. Beginning a drag records both starting points. Each drag event measures from them, not
 * from the last event, so an element held at an edge picks up the pointer again when it returns.
 */
#include "garage/DragUI.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/util/Mathf.h"

namespace {
// An element larger than its area has crossed bounds (lower above upper): it keeps to the
// lower one, wherever the pointer is, instead of jumping between the two.
float KeepWithin(float v, float lower, float upper) { return upper < lower ? lower : Mathf::Clamp(v, lower, upper); }
}  // namespace

RectTransform* DragUI::Dragged() const { return dragObject ? dragObject.get() : GetComponent<RectTransform>(); }

// Without a set area, climbs the parents to the topmost rectangle; null when this object has no
// rectangle itself.
RectTransform* DragUI::Area() const {
    if (dragArea) return dragArea.get();
    RectTransform* top = GetComponent<RectTransform>();
    while (top && top->parentRectTransform()) top = top->parentRectTransform();
    return top;
}

void DragUI::OnBeginDrag(PointerEventData& data) {
    RectTransform* dragged = Dragged();
    RectTransform* area = Area();
    if (!dragged || !area) return;
    originalPanelLocalPosition = dragged->transform()->localPosition();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, data.position, data.pressEventCamera,
                                                             originalLocalPointerPosition);
}

void DragUI::OnDrag(PointerEventData& data) {
    RectTransform* dragged = Dragged();
    RectTransform* area = Area();
    if (!dragged || !area) return;
    Vector2 pointer;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, data.position, data.pressEventCamera, pointer)) {
        Vector2 offset{pointer.x - originalLocalPointerPosition.x, pointer.y - originalLocalPointerPosition.y};
        dragged->transform()->SetLocalPosition(
            {originalPanelLocalPosition.x + offset.x, originalPanelLocalPosition.y + offset.y, originalPanelLocalPosition.z});
    }
    ClampToArea();
}

void DragUI::ClampToArea() {
    RectTransform* dragged = Dragged();
    RectTransform* area = Area();
    if (!dragged || !area) return;
    Rect inner = dragged->rect();
    Rect outer = area->rect();
    Vector3 p = dragged->transform()->localPosition();
    // The bounds are for the element's origin, so its own edges are taken off: an area from -500
    // to 500 and an element from -100 to 100 allow -400 to 400.
    p.x = KeepWithin(p.x, outer.xMin() - inner.xMin(), outer.xMax() - inner.xMax());
    p.y = KeepWithin(p.y, outer.yMin() - inner.yMin(), outer.yMax() - inner.yMax());
    dragged->transform()->SetLocalPosition(p);
}
