#pragma once
// A banner's size in screen pixels.
class World;

struct AdSize {
    static constexpr int FullWidth = -1;  // a width meaning "the whole width of the screen"

    int width = 320;  // pixels, default 320, > 0
    int height = 50;  // pixels, default 50, > 0

    // The anchored adaptive size for the screen's current orientation: `width` wide (the
    // screen's width for FullWidth), and as tall as that width suits, between 50 and 90
    // pixels and at most 15 % of the screen's height (never below 50).
    static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(World& world, int width);

    bool operator==(const AdSize&) const = default;
};
