#pragma once
// Conversions between screen points and UI rectangles (overlay canvases: the camera is
// nullptr and the world position of a UI element is its screen position).
#include "platform/ui/RectTransform.h"

class Camera;

class RectTransformUtility {
public:
    // The screen point in `rect`'s local space (the pivot at the origin); false when it
    // cannot be converted (no overlay canvas above `rect` and no camera).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const Camera* camera = nullptr);
};
