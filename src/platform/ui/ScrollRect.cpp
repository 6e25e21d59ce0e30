#include "platform/ui/ScrollRect.h"

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    if (horizontal) horizontalNormalizedPosition = position.x;
    if (vertical) verticalNormalizedPosition = position.y;
    onValueChanged.Invoke(normalizedPosition());
}
