#include "hud/TakenStepMark.h"

#include "common/Palette.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

bool TakenStepMark::Taken() const {
    if (!button || button->interactable || !button->image()) return false;
    const Color& c = button->image()->color;
    const float d = (c.r - takenColor.r) * (c.r - takenColor.r) + (c.g - takenColor.g) * (c.g - takenColor.g) +
                    (c.b - takenColor.b) * (c.b - takenColor.b) + (c.a - takenColor.a) * (c.a - takenColor.a);
    return d < 1e-6f;
}

void TakenStepMark::LateUpdate() {
    if (!mark) return;
    if (mark->activeSelf() != Taken()) mark->SetActive(Taken());
    // The button keeps the taken colour as the tree's record; only the mark over it follows the palette.
    if (Image* shown = mark->GetComponent<Image>()) shown->color = Palette::Good(takenColor);
    if (tick) tick->color = Palette::OnGood(tickColor);
}
