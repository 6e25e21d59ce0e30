/*
 * Converts screen points into a rectangle's local space and tests hits there. This works only
 * under a root overlay canvas, whose world units are screen pixels, so undoing the element's
 * transform is the whole conversion.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace {
// The root canvas above (or on) the rect's object.
const Canvas* RootCanvasOf(const RectTransform& rect) {
    const Canvas* found = nullptr;
    // Climbs to the top without stopping at the first canvas, so the outermost one decides the
    // render mode.
    for (const Transform* t = rect.transform(); t; t = t->parent())
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}
}  // namespace

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    const Canvas* canvas = RootCanvasOf(rect);
    bool overlay = canvas && canvas->renderMode == RenderMode::ScreenSpaceOverlay;
    // Camera and world-space canvases need a projection the headless engine does not have.
    if (!overlay || camera != nullptr) return false;
    // For an unrotated element at (400, 300) with world scale 2, the screen point (420, 300)
    // becomes (10, 0).
    Vector3 local = rect.transform()->InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    // A point that cannot be converted counts as a miss; local is not filled in then.
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    return rect.rect().Contains(local);
}
