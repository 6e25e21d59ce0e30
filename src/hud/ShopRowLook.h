#pragma once
// The look of one row of a shop (the armory's cards, the supplies' rows): whether the player can
// pay for it is seen before the tap. A row the balance does not cover shows its price in red (or
// orange, with the colour-blind palette) and struck through, and its button greyed (the button
// still answers, so a tap can say why); a tap on it says
// "Not enough money!" in the row's feedback line, when the shop has none of its own. A row
// already owned (its price display hidden) reads "EQUIP", and the one equipped "EQUIPPED".
//
// The purchase itself stays the shop's: this only reads the balance and the shop's own marks.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/util/Color.h"

#include <cstdint>
#include <string>

class Button;
class GameObject;
class MoneyManager;
class Text;

class ShopRowLook : public Behaviour {
public:
    static constexpr const char* kRefusal = "Not enough money!";
    static constexpr float kFeedbackSeconds = 2;  // how long the refusal stays, s

    Ref<MoneyManager> moneyManager;  // the balance
    int32_t price = 0;               // money the row costs
    Ref<Text> priceText;             // turns red and struck through while the balance falls short
    Ref<Button> buyButton;           // greyed while the balance falls short
    Ref<Text> buttonCaption;         // optional: "BUY", "EQUIP" or "EQUIPPED"
    Ref<GameObject> priceDisplay;    // optional: hidden once the row is owned (then always affordable)
    Ref<GameObject> equippedMark;    // optional: shown while the row's item is equipped
    Ref<Text> feedbackText;          // optional: where a refused tap is answered

    Color affordableColor{1, 0.84f, 0.2f, 1};  // the price's colour while the balance covers it
    Color shortColor{0.95f, 0.25f, 0.2f, 1};   // the price's colour while it does not

    void Start() override;
    void LateUpdate() override;

    // Bound to the row's button before the purchase: answers a tap the balance cannot pay for.
    void Tapped();
    // The balance covers the row, or it is owned.
    bool Affordable() const;

private:
    void Refresh();
    void ClearFeedback();

    Color buttonColor_;  // the button's own colour, given back once affordable
    bool started_ = false;
};
