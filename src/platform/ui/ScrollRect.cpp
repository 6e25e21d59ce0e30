/*
 * Applies a player's scroll to the enabled axes without clamping it, and notifies even when
 * neither position changed.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/ui/InputTap.h"

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    if (InputListener* heard = InputTap::Hear()) heard->OnScroll(*this, position);
    const InputTap::Handling handling;
    if (horizontal) horizontalNormalizedPosition = position.x;
    if (vertical) verticalNormalizedPosition = position.y;
    onValueChanged.Invoke(normalizedPosition());
}
