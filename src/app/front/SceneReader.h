#pragma once
// Reads what the scene shows into a SceneFrame: every visible renderer as its primitive in its
// colour with its hit-shine overrides, the playing particle effects as glowing billboards,
// the 3D texts, the main camera, the ambient light and the sun (the first enabled directional
// light). No drawing library here: the reader runs headless and tests read its lists.
#include "app/front/SceneFrame.h"

class World;

class SceneReader {
public:
    // Fills `frame` (cleared first; its lists keep their capacity from frame to frame).
    static void Read(World& world, SceneFrame& frame);
    // Column-major T * R * S.
    static std::array<float, 16> Compose(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
};
