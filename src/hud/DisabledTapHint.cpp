#include "hud/DisabledTapHint.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void DisabledTapHint::Start() {
    if (caption) original_ = caption->text;
}

void DisabledTapHint::OnPointerClick(PointerEventData&) {
    if (!button || !caption || button->IsInteractable()) return;
    caption->text = hint;
    CancelInvoke(&DisabledTapHint::Restore);
    Invoke(&DisabledTapHint::Restore, seconds);
}

void DisabledTapHint::Restore() {
    if (caption) caption->text = original_;
}
