#pragma once
// A scroll view. The normalised positions say where the content is: 0 = left / bottom edge
// shown, 1 = right / top edge shown. The front end scrolls by writing them (through
// SetNormalizedPosition, which also notifies); game code may write them directly.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"

class ScrollRect : public Behaviour {
public:
    bool horizontal = true;                  // scrolls sideways; default true
    bool vertical = true;                    // scrolls up and down; default true
    float horizontalNormalizedPosition = 0;  // 0..1 (beyond while overscrolling); default 0
    float verticalNormalizedPosition = 1;    // 0..1; default 1 (top)
    Ref<RectTransform> content;              // the scrolled content; default none
    Ref<RectTransform> viewport;             // the visible window; default none (this object)
    UIEvent<Vector2> onValueChanged;         // the new (horizontal, vertical) after a player's scroll

    // A player's scroll: sets the positions of the enabled axes and notifies.
    void SetNormalizedPosition(const Vector2& position);
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition, verticalNormalizedPosition}; }
};
