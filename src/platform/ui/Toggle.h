#pragma once
// An on/off switch. Click() is a player's tap: it flips isOn when interactable and active.
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;  // the new state, after each change

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);               // notifies when the state changes
    void SetIsOnWithoutNotify(bool on);
    // A player's tap; returns whether it flipped the toggle.
    bool Click();

    void OnPointerClick(PointerEventData& eventData) override;

private:
    bool isOn_ = true;
};
