#pragma once
// A panel the player drags with a finger, kept inside its area: by default the panel is this
// element and the area the highest UI rectangle above it.
#include "platform/core/Behaviour.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"

class DragUI : public Behaviour, public IBeginDragHandler, public IDragHandler {
public:
    Ref<RectTransform> dragObject;          // the element moved; default this element
    Ref<RectTransform> dragArea;            // the area it stays in; default the highest UI rectangle above
    Vector2 originalLocalPointerPosition;   // the pointer at the drag's start, in the area's space
    Vector3 originalPanelLocalPosition;     // the element's local position at the drag's start

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    // Clamps the element into the area. An element larger than its area keeps to the area's
    // lower-left edge.
    void ClampToArea();

private:
    RectTransform* Dragged() const;
    RectTransform* Area() const;
};
