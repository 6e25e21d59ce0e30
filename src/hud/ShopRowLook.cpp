/*
 * Works the row's look out again each frame from the balance and the shop's marks, so a purchase
 * needs no call here. Start keeps the button's own colour before the first refresh can grey it,
 * and started_ holds refreshes back until then.
 */
#include "hud/ShopRowLook.h"

#include "common/Palette.h"
#include "economy/MoneyManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

Color Greyed(const Color& c) {
    // The mean of the channels, darkened: (1, 0.84, 0.2) averages 0.68 and gives a grey of 0.374.
    const float grey = (c.r + c.g + c.b) / 3 * 0.55f;
    return {grey, grey, grey, c.a * 0.75f};
}

}  // namespace

void ShopRowLook::Start() {
    if (buyButton && buyButton->image()) buttonColor_ = buyButton->image()->color;
    started_ = true;
    Refresh();
}

void ShopRowLook::LateUpdate() { Refresh(); }

bool ShopRowLook::Affordable() const {
    // Without a priceDisplay the row never counts as owned and goes by the balance alone.
    const bool owned = priceDisplay && !priceDisplay->activeSelf();
    return owned || (moneyManager && moneyManager->money >= price);
}

void ShopRowLook::Refresh() {
    if (!started_) return;
    const bool affordable = Affordable();
    if (priceText) {
        priceText->color = affordable ? Palette::Good(affordableColor) : Palette::Bad(shortColor);
        // Struck through as well, so the price reads as out of reach without telling its colour.
        priceText->strikethrough = !affordable;
    }
    if (buyButton && buyButton->image()) buyButton->image()->color = affordable ? buttonColor_ : Greyed(buttonColor_);
    if (!buttonCaption) return;
    const bool owned = priceDisplay && !priceDisplay->activeSelf();
    const bool equipped = equippedMark && equippedMark->activeSelf();
    buttonCaption->text = equipped ? "EQUIPPED" : owned ? "EQUIP" : "BUY";
}

void ShopRowLook::Tapped() {
    if (Affordable() || !feedbackText) return;
    feedbackText->text = kRefusal;
    // Drops the clear still pending from an earlier tap, which would otherwise cut this refusal
    // short.
    CancelInvoke(&ShopRowLook::ClearFeedback);
    Invoke(&ShopRowLook::ClearFeedback, kFeedbackSeconds);
}

void ShopRowLook::ClearFeedback() {
    if (feedbackText) feedbackText->text.clear();
}
