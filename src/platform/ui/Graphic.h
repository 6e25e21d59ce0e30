#pragma once
// Something the UI draws (a text or an image): a colour and whether pointers hit it.
#include "platform/core/Component.h"
#include "platform/util/Color.h"

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();  // tint, alpha included; default white
    bool raycastTarget = true;     // receives pointer events (EventSystem::Raycast); default true

    // The RectTransform of this object, or nullptr.
    RectTransform* rectTransform() const;
};
