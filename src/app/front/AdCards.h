#pragma once
// The simulated advertising SDK on screen, drawn from its state only: a full-screen card for
// the interstitial or rewarded advertisement being shown (a title, the seconds left, and a
// close control: for an interstitial once it has been up a while, for a rewarded one at once,
// marked that closing early gives no reward), and each loaded, visible banner as a strip of
// its size at its edge. While a card is up it takes every pointer, as the SDK's own screen
// would; the game underneath gets none.
#include "app/front/InputEvent.h"
#include "platform/ui/Rect.h"

class AdNetwork;
class UiLook;

class AdCards {
public:
    static constexpr double kInterstitialCloseAfter = 2.0;  // s before an interstitial can be closed

    explicit AdCards(AdNetwork& network) : network_(network) {}

    bool covering() const;
    // A pointer event while a card is up on a screen of this size; true when it closed the
    // advertisement.
    bool Handle(const InputEvent& e, int width, int height);
    void Paint(const UiLook& look, int width, int height) const;

    // The close control in screen pixels (origin lower left), and whether it is offered now.
    static Rect CloseRect(int width, int height);
    bool closeShown() const;

private:
    static void PaintBanner(const UiLook& look, const Rect& strip);
    AdNetwork& network_;
    bool pressed_ = false;
};
