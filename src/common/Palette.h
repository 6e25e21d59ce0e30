#pragma once
// The colours that carry a meaning on their own: allowed or blocked, affordable or short,
// healthy or hurt. With the setting `display.palette = "colour-blind"` they become blue and
// orange, which stay apart for the common red-green and blue-yellow deficiencies; by default
// every place keeps the colour its scene gave it.
//
//   renderer.color = Palette::Good(yesilRenk);   // green, or blue
//   price.color = Palette::Bad(shortColor);      // red, or orange
#include "platform/util/Color.h"

class Palette {
public:
    static constexpr Color kBlue{0.10f, 0.55f, 1.0f, 1};
    static constexpr Color kOrange{1.0f, 0.55f, 0.0f, 1};
    static constexpr Color kInk{0.02f, 0.05f, 0.12f, 1};  // a mark over the blue: dark, for contrast

    static bool ColourBlind();
    // The colour of a yes (allowed, affordable, healthy): `standard`, or blue keeping its alpha.
    static Color Good(const Color& standard);
    // The colour of a no (blocked, short, hurt): `standard`, or orange keeping its alpha.
    static Color Bad(const Color& standard);
    // The colour of a mark drawn over a yes (a tick on a taken step): `standard`, or ink that
    // stands out on the blue, keeping its alpha.
    static Color OnGood(const Color& standard);
};
