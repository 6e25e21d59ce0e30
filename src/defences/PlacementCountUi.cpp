/*
 * Applies stock numbers and panel changes to the screen controls, building the two panel switches
 * on the smaller helpers. Each reference is checked before use, so a scene may leave out controls
 * it does not need.
 */
#include "defences/PlacementCountUi.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>

void PlacementCountUi::ShowCounts(int32_t total, int32_t active) {
    if (barikatCountTextReal) barikatCountTextReal->text = std::to_string(total);
    if (barikatCountTextReal2) barikatCountTextReal2->text = std::to_string(active);
}

void PlacementCountUi::ShowStockControls(bool usable) {
    if (barikatCountButton) barikatCountButton->interactable = usable;
    if (barikatCountText) barikatCountText->SetActive(usable);
}

void PlacementCountUi::OpenPlacementPanel(int32_t count) {
    if (MainKismi) MainKismi->SetActive(false);
    if (BarikatKismi) BarikatKismi->SetActive(true);
    ShowStockControls(true);
    ShowCounts(count, count);
}

// The count texts are not rewritten here and keep their last numbers, but the badge around them is
// hidden.
void PlacementCountUi::ClosePlacementPanel() {
    ShowStockControls(false);
    if (MainKismi) MainKismi->SetActive(true);
    if (BarikatKismi) BarikatKismi->SetActive(false);
    if (mevcutBarikatUI) mevcutBarikatUI->SetActive(false);
}
