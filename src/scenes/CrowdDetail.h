#pragma once
// How much the zombie crowd thinks where nobody looks. Zombies within kNearDistance of the
// player, or where the camera could show them, steer every frame; the others refresh their
// path and steering every kFarInterval frames (staggered, so each frame carries an even share)
// and move every frame on what they last planned. The view is the camera's pose with a field
// wider than any window shows (kViewHalfHeight up and down, kViewAspect wide), so the choice
// never depends on the window and a recorded game plays the same headless and in a window.
#include "platform/core/Ref.h"
#include "platform/util/Vector3.h"

class Transform;
class World;

class CrowdDetail {
public:
    static constexpr float kNearDistance = 20;     // m from the player; the auto-aim reaches 15
    static constexpr int kFarInterval = 4;         // frames between two thoughts of a far zombie
    static constexpr float kViewHalfHeight = 35;   // degrees above and below the camera's axis
    static constexpr float kViewAspect = 2.4f;     // width over height of the widest view allowed for

    // Sets the world's crowd to this rule for the scene being built.
    static void Apply(World& world, Transform* player, Transform* camera);

    // Whether a zombie at `position` steers every frame.
    static bool KeepsDetail(const Vector3& position, const Transform* player, const Transform* camera);
};
