/*
 * Works out the pixels per UI unit from the mode and the screen size, falling back to 1 for
 * unusable settings.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/render/Screen.h"
#include "platform/util/Mathf.h"

#include <algorithm>
#include <cmath>

float CanvasScaler::ComputeScaleFactor() const {
    // Canvas::Refresh divides by this result, so a zero or negative setting must not get through.
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Blending in log space makes a screen twice as wide and half as tall come out at 1.
    const float logWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(logWidth, logHeight));
    if (screenMatchMode == ScreenMatchMode::Shrink) return std::exp2(std::max(logWidth, logHeight));
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    // With an 800x600 reference, a 1600x600 screen has logs 1 and 0; match 0.5 gives 2^0.5, about
    // 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}
