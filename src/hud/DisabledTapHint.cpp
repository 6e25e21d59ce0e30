#include "hud/DisabledTapHint.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void DisabledTapHint::Start() {
    if (caption) original_ = caption->text;
}

void DisabledTapHint::OnPointerClick(PointerEventData&) {
    // The button's own flag, not whether it still answers: a working button may have just hidden
    // its own screen (opening a placement panel hides the day buttons).
    if (!button || !caption || button->interactable || !gameObject()->activeInHierarchy()) return;
    caption->text = hint;
    CancelInvoke(&DisabledTapHint::Restore);
    Invoke(&DisabledTapHint::Restore, seconds);
}

void DisabledTapHint::Restore() {
    if (caption) caption->text = original_;
}
