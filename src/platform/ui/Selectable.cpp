/*
 * Decides whether a control answers the player, and finds its image through targetGraphic first,
 * then its own object.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/Image.h"

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled(); }

Image* Selectable::image() const {
    if (auto* img = dynamic_cast<Image*>(targetGraphic.get())) return img;
    return gameObject() ? gameObject()->GetComponent<Image>() : nullptr;
}
