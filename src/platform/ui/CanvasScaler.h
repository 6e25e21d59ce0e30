#pragma once
// How a canvas scales with the screen. With ScaleWithScreenSize the UI designed for
// referenceResolution keeps its proportions: by default the scale blends the width and height
// ratios logarithmically by matchWidthOrHeight; Expand takes the smaller ratio, so the whole
// design fits on any screen (a portrait layout on a landscape window), and Shrink the larger.
#include "platform/core/Component.h"
#include "platform/util/Vector3.h"

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;  // default ConstantPixelSize
    float scaleFactor = 1;                                 // ConstantPixelSize: pixels per unit, > 0; default 1
    Vector2 referenceResolution{800, 600};                 // design size in pixels (scaled mode); default 800x600
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;  // default MatchWidthOrHeight
    float matchWidthOrHeight = 0;  // MatchWidthOrHeight: 0 = match width .. 1 = match height; default 0

    // Pixels per UI unit for the current Screen size.
    float ComputeScaleFactor() const;
};
