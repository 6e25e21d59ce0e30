#pragma once
// The root of a UI tree. A screen-space overlay canvas covers the screen: it keeps its own
// RectTransform at the screen's size divided by the scale factor, centred on the screen,
// and scaled so that its children's world positions are screen pixels. It refreshes when
// it is switched on and after every frame's updates; a refresh keeps the children's
// anchored positions, so a resize moves them with their anchors.
#include "platform/core/Behaviour.h"

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;  // default overlay
    int sortingOrder = 0;                                    // draw order among canvases, lower first; default 0

    // Pixels per UI unit: the CanvasScaler's on the same object, else 1.
    float scaleFactor() const;
    bool isRootCanvas() const;
    // Applies the screen size and scale to the root RectTransform (overlay roots only).
    void Refresh();

    void OnEnable() override;
    void LateUpdate() override;
};
