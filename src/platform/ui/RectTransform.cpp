/*
 * Converts between the anchor layout and the Transform. Nothing is cached: sizes and anchor points
 * are worked out on each call from the parent's rect(), which in turn asks its own parent, so a
 * change higher up shows at the next read. The position itself lives only in the Transform.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

RectTransform* RectTransform::parentRectTransform() const {
    Transform* p = transform() ? transform()->parent() : nullptr;
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
    RectTransform* p = parentRectTransform();
    return p ? p->rect() : Rect{};
}

Vector2 RectTransform::AnchorReference() const {
    Rect pr = parentRect();
    // The pivot picks a point between the anchors: with anchors 0.25 and 0.75 and pivot 0, ax is
    // 0.25, which is -200 in a parent spanning -400 to 400.
    float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 lp = transform()->localPosition();
    Vector2 ref = AnchorReference();
    return {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::SetAnchoredPosition(const Vector2& p) {
    Vector3 lp = transform()->localPosition();
    Vector2 ref = AnchorReference();
    // Keeps z, which the layout does not use.
    transform()->SetLocalPosition({ref.x + p.x, ref.y + p.y, lp.z});
}

Rect RectTransform::rect() const {
    Rect pr = parentRect();
    // A parent 800 wide, anchors 0.25 and 0.75 and sizeDelta 100 give 400 + 100 = 500; pivot 0.5
    // then puts the left edge at -250.
    float w = pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    float h = pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    // A negative sizeDelta can exceed the span.
    if (w < 0) w = 0;
    if (h < 0) h = 0;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    const Transform* t = transform();
    out[0] = t->TransformPoint({r.xMin(), r.yMin(), 0});
    out[1] = t->TransformPoint({r.xMin(), r.yMax(), 0});
    out[2] = t->TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = t->TransformPoint({r.xMax(), r.yMin(), 0});
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    // Solves the size formula of rect() for sizeDelta, so the anchors stay as they are.
    Rect pr = parentRect();
    if (horizontal)
        sizeDelta.x = size - pr.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - pr.height * (anchorMax.y - anchorMin.y);
}
