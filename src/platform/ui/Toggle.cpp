/*
 * A left click runs Click, which reports the tap to any listener before the interactable check,
 * then flips through SetIsOn so that onValueChanged fires exactly once.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/InputTap.h"

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) { isOn_ = on; }

bool Toggle::Click() {
    if (InputListener* heard = InputTap::Hear()) heard->OnToggle(*this);
    const InputTap::Handling handling;
    if (!IsInteractable()) return false;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) Click();
}
