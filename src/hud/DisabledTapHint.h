#pragma once
// Says why a greyed-out button does not answer: a tap on it while it is not interactable puts
// `hint` in its caption for a moment ("buy some in SUPPLIES" on a placement button with no
// stock), then the caption comes back. Taps on the working button are left to the button.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"

#include <string>

class Button;
class Text;

class DisabledTapHint : public Behaviour, public IPointerClickHandler {
public:
    Ref<Button> button;                   // the button whose state decides
    Ref<Text> caption;                    // its caption, which shows the hint
    std::string hint = "buy some in SUPPLIES";
    float seconds = 2;                    // how long the hint shows, s; > 0

    void Start() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Restore();

    std::string original_;  // the caption as the scene wrote it
};
