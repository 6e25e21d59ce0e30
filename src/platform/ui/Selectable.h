#pragma once
// The base of the controls a player operates (buttons, sliders, toggles, input fields).
// A control answers the player only while interactable and active and enabled.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Graphic;
class Image;

class Selectable : public Behaviour {
public:
    bool interactable = true;   // answers the player; default true
    Ref<Graphic> targetGraphic; // the graphic showing the control's state; default none (see image())

    // Interactable, and the control enabled on an active object.
    bool IsInteractable() const;
    // targetGraphic as an Image, else the Image on the same object, else nullptr.
    Image* image() const;
};
