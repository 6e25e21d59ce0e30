#include "platform/ui/Button.h"

bool Button::Click() {
    if (!IsInteractable()) return false;
    ++clickCount_;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) Click();
}
