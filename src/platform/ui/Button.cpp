/*
 * Passes a tap to the click listeners, after reporting it to the input listener even when the
 * button then refuses it.
 */
#include "platform/ui/Button.h"

#include "platform/ui/InputTap.h"

bool Button::Click() {
    if (InputListener* heard = InputTap::Hear()) heard->OnClick(*this);
    const InputTap::Handling handling;
    if (!IsInteractable()) return false;
    ++clickCount_;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) Click();
}
