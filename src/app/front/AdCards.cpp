/*
 * Draws the advertising network's current state over the game and turns a tap on the close control
 * into closing the advertisement. The network owns what is showing and for how long; the one thing
 * kept here is whether the current press began on the control. Painting and pointer handling share
 * the same test and the same rectangle for that control, so it reacts where and when it is drawn.
 * Rectangles have their origin at the lower left, while pointer events count y from the top.
 */
#include "app/front/AdCards.h"

#include "app/front/UiLook.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"

#include <algorithm>
#include <cmath>
#include <string>

bool AdCards::covering() const { return network_.showingAd() != nullptr; }

bool AdCards::closeShown() const {
    const FullScreenAd* ad = network_.showingAd();
    if (!ad) return false;
    // A rewarded advertisement can be closed from its first moment, an interstitial from exactly
    // kInterstitialCloseAfter seconds on.
    return ad->format() == AdFormat::Rewarded || network_.showingSeconds() >= kInterstitialCloseAfter;
}

Rect AdCards::CloseRect(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Scaled by the tighter side of a 1280 x 720 layout, then enlarged by 1.4. At 1280 x 720 the
    // control is 112 pixels square at (1126, 566), which leaves 42 pixels to the right and top
    // edges.
    const float u = std::min(w / 1280.0f, h / 720.0f) * 1.4f;
    return {w - 110 * u, h - 110 * u, 80 * u, 80 * u};
}

// Closing takes a press and a release that are both on the control while it is offered. A finger
// put down before an interstitial may be closed therefore does nothing when lifted later. The
// offer is tested again on release because the advertisement may have ended in between. Each
// release clears the press, hit or miss.
bool AdCards::Handle(const InputEvent& e, int width, int height) {
    // Flips y to the lower-left origin: on a screen 720 high, an event at y = 100 becomes 620.
    const Vector2 at{e.x, static_cast<float>(height) - e.y};
    const Rect close = CloseRect(width, height);
    if (e.kind == InputEvent::Kind::PointerDown) pressed_ = closeShown() && close.Contains(at);
    if (e.kind != InputEvent::Kind::PointerUp) return false;
    const bool hit = pressed_ && closeShown() && close.Contains(at);
    pressed_ = false;
    if (hit) network_.CloseShowingAd();
    return hit;
}

// The simulated network's banner dressed as the test banners real networks serve: a "Test Ad"
// tag, an app's icon, name and rating, and an install button, all made up.
void AdCards::PaintBanner(const UiLook& look, const Rect& strip) {
    // Everything is measured from the strip's height. A strip of 320 x 50 has a pad of 6, an icon
    // 38 square, text from x = 59, a button 95 wide from x = 213 and 148 left for the title.
    const float h = strip.height, pad = h * 0.12f;
    look.Fill(strip, Color(0.97f, 0.97f, 0.95f, 1));
    look.Frame(strip, Color(0.72f, 0.72f, 0.7f, 1), 1);
    const Rect icon{strip.x + pad * 2, strip.y + pad, h - 2 * pad, h - 2 * pad};
    look.Fill(icon, Color(0.95f, 0.45f, 0.12f, 1), icon.height * 0.22f);
    look.Disc(icon.center(), icon.height * 0.3f, Color(0.2f, 0.12f, 0.35f, 1));
    look.Label(icon, "R", icon.height * 0.42f, Color(1, 0.85f, 0.3f, 1), TextAnchor::MiddleCenter, false);
    const float textX = icon.xMax() + pad * 1.5f;
    const Rect button{strip.xMax() - pad * 2 - h * 1.9f, strip.y + h * 0.25f, h * 1.9f, h * 0.5f};
    const Rect tag{textX, strip.yMax() - h * 0.3f, h * 0.8f, h * 0.22f};
    const Rect title{textX, strip.y + h * 0.36f, button.x - textX - pad, h * 0.3f};
    const Rect line{textX, strip.y + h * 0.08f, title.width, h * 0.28f};
    look.Fill(tag, Color(0.95f, 0.75f, 0.1f, 1), 3);
    // The floors keep small strips legible: at a height of 50 the tag's 7.5 is raised to 8, while
    // the title's 11 stands above its floor of 10.
    look.Label(tag, "Test Ad", std::max(8.0f, h * 0.15f), Color(0.2f, 0.15f, 0.05f, 1), TextAnchor::MiddleCenter, false);
    look.Label(title, "Rally Garage: Dream Cars", std::max(10.0f, h * 0.22f), Color(0.15f, 0.15f, 0.2f, 1),
               TextAnchor::MiddleLeft, false);
    look.Label(line, "4.6 stars  ·  Free  ·  Racing", std::max(9.0f, h * 0.17f), Color(0.4f, 0.4f, 0.45f, 1),
               TextAnchor::MiddleLeft, false);
    look.Fill(button, Color(0.1f, 0.55f, 0.3f, 1), button.height * 0.25f);
    look.Label(button, "INSTALL", std::max(10.0f, h * 0.22f), Color::white(), TextAnchor::MiddleCenter, false);
}

void AdCards::Paint(const UiLook& look, int width, int height) const {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (const auto& banner : network_.banners()) {
        if (!banner->loaded() || !banner->visible()) continue;
        // A negative width stands for the full screen width; a banner larger than the screen is
        // cut to it.
        const float bw = std::min(w, static_cast<float>(banner->size().width < 0 ? width : banner->size().width));
        const float bh = std::min(h, static_cast<float>(banner->size().height));
        const Rect strip{(w - bw) * 0.5f, banner->position() == AdPosition::Top ? h - bh : 0, bw, bh};
        PaintBanner(look, strip);
    }
    const FullScreenAd* ad = network_.showingAd();
    if (!ad) return;
    const float u = std::min(w / 1280.0f, h / 720.0f);
    const bool rewarded = ad->format() == AdFormat::Rewarded;
    // An opaque fill, painted after the banners, so neither they nor the game show through behind
    // the card.
    look.Fill({0, 0, w, h}, rewarded ? Color(0.09f, 0.2f, 0.16f, 1) : Color(0.12f, 0.1f, 0.22f, 1));
    const Rect card{w * 0.5f - 380 * u, h * 0.5f - 220 * u, 760 * u, 440 * u};
    look.Fill(card, Color(1, 1, 1, 0.08f), 24 * u);
    look.Label({card.x, card.yMax() - 130 * u, card.width, 100 * u}, rewarded ? "Rewarded advertisement" : "Advertisement",
               48 * u, Color::white(), TextAnchor::MiddleCenter, false);
    look.Label({card.x, card.y + 170 * u, card.width, 80 * u}, ad->adUnitId(), 20 * u, Color(1, 1, 1, 0.5f),
               TextAnchor::MiddleCenter, false);
    // Held at zero once the duration has passed. Rounding up means 4.2 s left reads as 5, and 0
    // appears only when no time is left.
    const double left = std::max(0.0, network_.showDuration() - network_.showingSeconds());
    const std::string countdown = (rewarded ? "Reward in " : "Ends in ") + std::to_string(static_cast<int>(std::ceil(left))) + " s";
    look.Label({card.x, card.y + 60 * u, card.width, 90 * u}, countdown, 40 * u, Color(1, 0.84f, 0.2f),
               TextAnchor::MiddleCenter, false);
    if (!closeShown()) return;
    const Rect close = CloseRect(width, height);
    look.Disc(close.center(), close.width * 0.5f, Color(0, 0, 0, 0.6f));
    look.Label(close, "X", close.height * 0.5f, Color::white(), TextAnchor::MiddleCenter, false);
    // The note is right-aligned and ends 20 units short of the control.
    if (rewarded)
        look.Label({close.x - 320 * u, close.y, 300 * u, close.height}, "Close: no reward", 22 * u,
                   Color(1, 1, 1, 0.7f), TextAnchor::MiddleRight, false);
}
