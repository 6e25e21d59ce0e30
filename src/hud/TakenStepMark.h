#pragma once
// Shows `mark` over a button while the button is locked in the colour of a step already taken
// (a skill step: green and no longer interactable), so a taken step reads as done, in its own
// colour and with a tick, not as greyed and locked like the steps still out of reach. The mark's
// own image takes the taken colour, or the colour-blind palette's blue, and its tick a colour that
// stands out on it.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/util/Color.h"

class Button;
class GameObject;
class Image;

class TakenStepMark : public Behaviour {
public:
    Ref<Button> button;           // the step
    Ref<GameObject> mark;         // shown while the step is taken
    Color takenColor{0, 1, 0, 1}; // the button image's colour once taken
    Ref<Image> tick;              // optional: the tick on the mark
    Color tickColor{0.05f, 0.3f, 0.08f, 1};  // the tick's colour over the taken colour

    void LateUpdate() override;
    bool Taken() const;
};
