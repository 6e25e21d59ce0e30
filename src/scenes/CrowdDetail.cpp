/*
 * Gives the navigation system a test, run on a position, that decides between full and coarse
 * steering. Near the player always counts as full detail; farther out the camera's view decides,
 * and with no player or camera everything keeps full detail.
 */
#include "scenes/CrowdDetail.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/Navigation.h"
#include "platform/util/Quaternion.h"

#include <cmath>
#include <numbers>

void CrowdDetail::Apply(World& world, Transform* player, Transform* camera) {
    Navigation& nav = world.system<Navigation>();
    nav.coarseInterval = kFarInterval;
    nav.keepsDetail = [player = Ref<Transform>(player), camera = Ref<Transform>(camera)](const Vector3& position) {
        return KeepsDetail(position, player.get(), camera.get());
    };
}

bool CrowdDetail::KeepsDetail(const Vector3& position, const Transform* player, const Transform* camera) {
    if (!player || !camera) return true;
    if ((position - player->position()).sqrMagnitude() <= kNearDistance * kNearDistance) return true;
    // In the camera's own axes: x right, y up, z forward.
    const Vector3 local = Quaternion::Inverse(camera->rotation()) * (position - camera->position());
    if (local.z <= 0) return false;
    const float tanHalfHeight = std::tan(kViewHalfHeight * std::numbers::pi_v<float> / 180.0f);
    // The view widens with depth: at z = 10, tan 35 degrees (about 0.70) allows 7 m up or down and
    // 16.8 m to either side.
    return std::fabs(local.y) <= local.z * tanHalfHeight && std::fabs(local.x) <= local.z * tanHalfHeight * kViewAspect;
}
