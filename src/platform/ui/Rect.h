#pragma once
// An axis-aligned rectangle in UI units: x, y is the lower-left corner (y up).
#include "platform/util/Vector3.h"

struct Rect {
    float x = 0;       // left edge
    float y = 0;       // bottom edge
    float width = 0;   // >= 0
    float height = 0;  // >= 0

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(const Vector2& p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
};
