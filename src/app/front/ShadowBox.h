#pragma once
// The box of the sun's shadow map: in the sun's view, round the part of the field the camera
// can see (the view's frustum cut to the heights the frame's things span, from the lowest
// ground to the highest roof), never beyond the fixed box of kRadius round the point ahead of
// the camera that the map covered before. The crowd the camera cannot see then falls out of
// the sun's pass, and the map's texels are spent on the window, not on the yard behind it.
//
//   const ShadowBox box = ShadowBox::For(camera, frame);
//   // box.viewProjection into the depth pass and the lighting
#include "app/front/CameraMatrices.h"

struct ShadowBox {
    static constexpr float kRadius = 38;  // metres: half the widest box, the fixed one
    static constexpr float kAhead = 20;   // metres ahead of the camera: the fixed box's centre

    CameraMatrices::Matrix viewProjection{};  // world to the map's clip space (column-major)
    float width = 2 * kRadius, height = 2 * kRadius;  // metres the map spans in the sun's view
    bool fitted = false;                              // false: the fixed box

    // `camera`: the matrices of the frame's view; the frame gives its camera, its sun and the
    // things that can be lit.
    static ShadowBox For(const CameraMatrices& camera, const SceneFrame& frame);
    // The lowest and highest world height any of the frame's meshes reaches (a bound).
    static void Heights(const SceneFrame& frame, float& low, float& high);
};
