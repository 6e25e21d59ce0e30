#pragma once
// Where the scene's camera puts things on the window. The scene's axes are left-handed (x
// right, y up, z forward) and its rotations turn +z into the camera's forward, as the
// `FollowCamera` and the scene builders set them; OpenGL's view space looks down -z. The view
// maps the camera's right, up and forward to x, y and -z, the one reflection between the two,
// and the projection takes the camera's vertical field of view over the window's aspect.
//
//   const CameraMatrices m = CameraMatrices::For(frame.camera, width, height);
//   float x, y, ppm;
//   if (m.Project(zombie, x, y, ppm)) ...  // window pixels from the top left
#include "app/front/SceneFrame.h"

#include <array>

struct CameraMatrices {
    using Matrix = std::array<float, 16>;  // column-major, as OpenGL takes it

    Matrix view{}, projection{}, viewProjection{};
    int width = 1, height = 1;  // drawable pixels, at least 1
    float fieldOfView = 60;     // vertical degrees

    static CameraMatrices For(const SceneCamera& camera, int width, int height);
    // The view of an eye at `eye` turned by `rotation` (also the sun's, for the shadow map).
    static Matrix View(const Vector3& eye, const Quaternion& rotation);

    // Where a world point lands: drawable pixels from the top left, and how many pixels a
    // metre spans there. False for a point behind the camera.
    bool Project(const Vector3& world, float& x, float& y, float& pixelsPerMetre) const;
};
