#pragma once
// The level's own boxes dressed as what they are, by their material: "Crate" a wooden crate
// with corner posts and bands, "Concrete" (the barriers across the ways in) a wall of stacked
// sandbags, "Rust" a wrecked car on its wheels, "Brick" (the edge of the field) a low concrete
// yard wall with posts and a wire fence on it. The box keeps its collider; only its look
// changes, inside the same box (the yard wall stands lower than its collider, so the town
// beyond shows over it).
#include "app/front/SceneFrame.h"

#include <string_view>

class ObstacleArt {
public:
    // Writes the dressing of a box with material `material` and returns true, or returns false
    // for a material this art does not dress. `variant` (0..1) picks among a few looks.
    static bool Dress(SceneFrame& frame, std::string_view material, const Vector3& centre, const Quaternion& rotation,
                      const Vector3& size, const Color& color, float variant);

private:
    static void Crate(SceneFrame& frame, const Vector3& c, const Quaternion& r, const Vector3& s, const Color& color);
    static void Sandbags(SceneFrame& frame, const Vector3& c, const Quaternion& r, const Vector3& s, float variant);
    static void CarWreck(SceneFrame& frame, const Vector3& c, const Quaternion& r, const Vector3& s, float variant);
    static void YardWall(SceneFrame& frame, const Vector3& c, const Quaternion& r, const Vector3& s);
};
