#pragma once
// The box of the sun's shadow map: in the sun's view, round the part of the field the camera
// can see (the view's frustum between the ground and the roofs), never beyond the fixed box
// of kRadius round the point ahead of the camera that the map covered before. The crowd the
// camera cannot see then falls out of the sun's pass, and the map's texels are spent on the
// window, not on the yard behind the camera.
//
//   const ShadowBox box = ShadowBox::For(camera, frame.camera, frame.sunDirection);
//   // box.viewProjection into the depth pass and the lighting, box.filterStep into the taps
#include "app/front/CameraMatrices.h"

struct ShadowBox {
    static constexpr float kRadius = 38;     // metres: half the widest box, the fixed one
    static constexpr float kAhead = 20;      // metres ahead of the camera: the fixed box's centre
    static constexpr float kGround = -0.5f;  // metres: the lowest a lit surface lies
    static constexpr float kRoofs = 8;       // metres: the highest a shadowed surface stands

    CameraMatrices::Matrix viewProjection{};  // world to the map's clip space (column-major)
    float width = 2 * kRadius, height = 2 * kRadius;  // metres the map spans in the sun's view
    bool fitted = false;                              // false: the fixed box

    // `camera`: the matrices of the frame's view; `sunDirection`: where the sunlight travels.
    static ShadowBox For(const CameraMatrices& camera, const SceneCamera& view, const Vector3& sunDirection);
};
