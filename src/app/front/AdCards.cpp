/*
 * Draws the advertisements and works their close control from the network's state, asked afresh on
 * each call. The one thing remembered here is whether the current press began on the close
 * control. Handling and painting share CloseRect and closeShown, so the control drawn and the one
 * that answers stay in step.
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
    return ad->format() == AdFormat::Rewarded || network_.showingSeconds() >= kInterstitialCloseAfter;
}

Rect AdCards::CloseRect(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The smaller ratio keeps the control in proportion on any screen shape. At 1920 by 1080 u is
    // 1.5 * 1.4 = 2.1, which gives a square of 168 pixels, 63 in from the right and top edges.
    const float u = std::min(w / 1280.0f, h / 720.0f) * 1.4f;
    return {w - 110 * u, h - 110 * u, 80 * u, 80 * u};
}

bool AdCards::Handle(const InputEvent& e, int width, int height) {
    // Events count y from the top of the screen, the rectangles from the bottom.
    const Vector2 at{e.x, static_cast<float>(height) - e.y};
    const Rect close = CloseRect(width, height);
    // A press made before the control is offered does not count, even if the finger is lifted on
    // it afterwards.
    if (e.kind == InputEvent::Kind::PointerDown) pressed_ = closeShown() && close.Contains(at);
    if (e.kind != InputEvent::Kind::PointerUp) return false;
    // The release must land on the control as well, so sliding off it cancels the tap.
    const bool hit = pressed_ && closeShown() && close.Contains(at);
    pressed_ = false;
    if (hit) network_.CloseShowingAd();
    return hit;
}

void AdCards::Paint(const UiLook& look, int width, int height) const {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (const auto& banner : network_.banners()) {
        if (!banner->loaded() || !banner->visible()) continue;
        // A negative banner width means the full screen width. A banner 320 wide on a screen of
        // 1280 is centred from x = 480.
        const float bw = std::min(w, static_cast<float>(banner->size().width < 0 ? width : banner->size().width));
        const float bh = std::min(h, static_cast<float>(banner->size().height));
        const Rect strip{(w - bw) * 0.5f, banner->position() == AdPosition::Top ? h - bh : 0, bw, bh};
        look.Fill(strip, Color(0.95f, 0.95f, 0.92f, 1));
        look.Frame(strip, Color(0.7f, 0.7f, 0.7f, 1), 1);
        look.Label(strip, "Ad  ·  Your banner here", std::max(12.0f, bh * 0.4f), Color(0.25f, 0.25f, 0.3f, 1),
                   TextAnchor::MiddleCenter, false);
    }
    // The banners are painted first so that the opaque full-screen card covers them.
    const FullScreenAd* ad = network_.showingAd();
    if (!ad) return;
    const float u = std::min(w / 1280.0f, h / 720.0f);
    const bool rewarded = ad->format() == AdFormat::Rewarded;
    look.Fill({0, 0, w, h}, rewarded ? Color(0.09f, 0.2f, 0.16f, 1) : Color(0.12f, 0.1f, 0.22f, 1));
    const Rect card{w * 0.5f - 380 * u, h * 0.5f - 220 * u, 760 * u, 440 * u};
    look.Fill(card, Color(1, 1, 1, 0.08f), 24 * u);
    look.Label({card.x, card.yMax() - 130 * u, card.width, 100 * u}, rewarded ? "Rewarded advertisement" : "Advertisement",
               48 * u, Color::white(), TextAnchor::MiddleCenter, false);
    look.Label({card.x, card.y + 170 * u, card.width, 80 * u}, ad->adUnitId(), 20 * u, Color(1, 1, 1, 0.5f),
               TextAnchor::MiddleCenter, false);
    // The time left stops at zero and is rounded up for display: 4.2 seconds left reads "5 s", and
    // "0 s" appears only once the time is up.
    const double left = std::max(0.0, network_.showDuration() - network_.showingSeconds());
    const std::string countdown = (rewarded ? "Reward in " : "Ends in ") + std::to_string(static_cast<int>(std::ceil(left))) + " s";
    look.Label({card.x, card.y + 60 * u, card.width, 90 * u}, countdown, 40 * u, Color(1, 0.84f, 0.2f),
               TextAnchor::MiddleCenter, false);
    if (!closeShown()) return;
    const Rect close = CloseRect(width, height);
    look.Disc(close.center(), close.width * 0.5f, Color(0, 0, 0, 0.6f));
    look.Label(close, "X", close.height * 0.5f, Color::white(), TextAnchor::MiddleCenter, false);
    if (rewarded)
        look.Label({close.x - 320 * u, close.y, 300 * u, close.height}, "Close: no reward", 22 * u,
                   Color(1, 1, 1, 0.7f), TextAnchor::MiddleRight, false);
}
