/*
 * Swaps colours that carry a meaning for the colour-blind set, reading the setting on each call.
 */
#include "common/Palette.h"

#include "platform/store/Settings.h"

// Any other value, even a misspelt one, keeps the standard colours.
bool Palette::ColourBlind() { return Settings::Current().palette == "colour-blind"; }

Color Palette::Good(const Color& standard) {
    return ColourBlind() ? Color(kBlue.r, kBlue.g, kBlue.b, standard.a) : standard;
}

Color Palette::Bad(const Color& standard) {
    return ColourBlind() ? Color(kOrange.r, kOrange.g, kOrange.b, standard.a) : standard;
}

Color Palette::OnGood(const Color& standard) {
    return ColourBlind() ? Color(kInk.r, kInk.g, kInk.b, standard.a) : standard;
}
