#pragma once
// The layout of a UI element inside its parent's rectangle (the familiar anchor model).
// The anchors are fractions of the parent rectangle; the element's size is the anchors'
// span plus sizeDelta; its pivot sits at the anchor reference point plus anchoredPosition.
// That pivot position is the object's Transform local position (x, y), so code that moves
// the Transform moves the element and anchoredPosition() reads it back.
//
//   rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1};   // set anchors first,
//   rt->SetAnchoredPosition({0, -20});                        // then place
//   rt->sizeDelta = {600, 80};
//
// UI units are screen pixels divided by the canvas scale factor (see Canvas).
#include "platform/core/Component.h"
#include "platform/ui/Rect.h"
#include "platform/util/Vector3.h"

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};  // lower-left anchor, fraction of the parent rect, 0..1; default centre
    Vector2 anchorMax{0.5f, 0.5f};  // upper-right anchor, 0..1, >= anchorMin; default centre
    Vector2 pivot{0.5f, 0.5f};      // the element's own reference point, fraction of its rect; default centre
    Vector2 sizeDelta{100, 100};    // size beyond the anchors' span, UI units; default 100 x 100

    // Pivot offset from the anchor reference point (reads the Transform's local position).
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& p);
    // The element's rectangle in its own local space (the pivot at the origin).
    Rect rect() const;
    // The parent's rectangle in the parent's local space; a zero rect at the origin for a root.
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;
    // Corners in world space (screen pixels for an overlay canvas): lower-left, upper-left,
    // upper-right, lower-right.
    void GetWorldCorners(Vector3 out[4]) const;
    void SetSizeWithCurrentAnchors(bool horizontal, float size);

private:
    Vector2 AnchorReference() const;  // where the anchors put the pivot, in parent space
};
