/*
 * Computes an adaptive banner size from the network's screen size, treating dimensions below 1 as
 * 1 and limiting the width to the screen.
 */
#include "platform/ads/AdSize.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/MobileAds.h"

// The classic banner is 320 x 50; adaptive banners keep that ratio inside their limits.
static constexpr double kBannerAspect = 50.0 / 320.0;
static constexpr int kMinHeight = 50;
static constexpr int kMaxHeight = 90;
static constexpr double kMaxScreenShare = 0.15;

AdSize AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(World& world, int width) {
    const AdNetwork& network = MobileAds::Of(world).network();
    const int screenWidth = std::max(1, network.screenWidth);
    const int screenHeight = std::max(1, network.screenHeight);
    AdSize size;
    size.width = width == FullWidth ? screenWidth : std::clamp(width, 1, screenWidth);
    // On a 1080 x 1920 screen 15 % is 288, so the cap is 90 and the full-width height of 169
    // becomes 90. At a screen height of 300 the share is 45; raising the cap to 50 keeps clamp's
    // bounds in order.
    const int cap = std::max(kMinHeight, std::min(kMaxHeight, static_cast<int>(std::lround(screenHeight * kMaxScreenShare))));
    size.height = std::clamp(static_cast<int>(std::lround(size.width * kBannerAspect)), kMinHeight, cap);
    return size;
}
