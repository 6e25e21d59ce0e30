#pragma once
// The screen controls every placement controller drives: the day button that opens placement
// (usable only while there is stock) with its count badge, the two count texts, and the
// panels that placement switches between. A controller derives from it next to Behaviour.
#include "platform/core/Ref.h"

#include <cstdint>

class Button;
class GameObject;
class Text;

class PlacementCountUi {
public:
    Ref<Button> barikatCountButton;   // the control that opens placement; interactable only with stock
    Ref<GameObject> barikatCountText; // the badge round the count texts, shown only with stock
    Ref<Text> barikatCountTextReal;   // total stock of the controller
    Ref<Text> barikatCountTextReal2;  // stock of the active type
    Ref<GameObject> MainKismi;        // the main day panel, hidden while placing
    Ref<GameObject> BarikatKismi;     // the placement panel
    Ref<GameObject> mevcutBarikatUI;  // hidden together with the placement panel

    PlacementCountUi() = default;
    PlacementCountUi(const PlacementCountUi&) = default;
    PlacementCountUi& operator=(const PlacementCountUi&) = default;
    virtual ~PlacementCountUi() = default;

protected:
    // Both texts, in plain decimal.
    void ShowCounts(int32_t total, int32_t active);
    // The open button answers and the badge shows, or neither.
    void ShowStockControls(bool usable);
    // Placement panel in, main panel out, controls usable, `count` in both texts.
    void OpenPlacementPanel(int32_t count);
    // Main panel back, placement panel and its companion out, controls greyed.
    void ClosePlacementPanel();
};
