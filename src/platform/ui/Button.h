#pragma once
// A push button. Click() is what a player's tap does (the front end and the autopilot call
// it): the listeners run, in the order added, only while the button is interactable and
// active and enabled.
//
//   reloadButton->onClick.AddListener(controller, &ThirdPersonCharacterController::ManualReload);
//   reloadButton->interactable = false;
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;  // run on every accepted click

    // A player's tap; returns whether the listeners ran.
    bool Click();
    int clickCount() const { return clickCount_; }  // accepted clicks so far

    void OnPointerClick(PointerEventData& eventData) override;

private:
    int clickCount_ = 0;
};
