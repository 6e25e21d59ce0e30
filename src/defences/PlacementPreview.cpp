/*
 * Positions the ghost of a defence, tests its box against the physics world and stores the answer
 * as a colour on its renderers. The order matters: the overlap test uses the transform as it
 * stands, so the ghost is moved first, and ShowsColour reports whatever Paint last wrote. No state
 * is held here; it lives in the objects passed in.
 */
#include "defences/PlacementPreview.h"

#include "common/SceneNames.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/util/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Equal as the engine compares floats: within a millionth of the larger magnitude, or within
// a few of the smallest float near zero.
bool NearlyEqual(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    // The comparison is strict, so the tiny floor is what makes two zeros equal. At 0.5 the
    // tolerance is 0.0000005.
    return std::fabs(a - b) < std::max(0.000001f * scale, 8 * std::numeric_limits<float>::min());
}

}  // namespace

bool PlacementPreview::BlocksPlacement(std::string_view tag) {
    return tag == SceneNames::MineTag || tag == SceneNames::TurretTag || tag == SceneNames::BarikatTag ||
           tag == SceneNames::ObstacleTag;
}

void PlacementPreview::StandBefore(Transform& preview, const Transform& player, const Vector3& offset) {
    // Only the position is set; rotation stays with the caller. The offsets follow the player's
    // own axes, so they tilt with the player.
    preview.SetPosition(player.position() + player.forward() * offset.z + player.up() * offset.y);
}

bool PlacementPreview::Blocked(const GameObject& preview, const BoxCollider& box, int layerMask) {
    const Transform& t = *preview.transform();
    const Quaternion rotation = t.rotation();
    const Vector3 scale = t.lossyScale();
    // Half extents, scaled per axis: size 2 at scale 1.5 gives 1.5.
    const Vector3 half{box.size.x * scale.x * 0.5f, box.size.y * scale.y * 0.5f, box.size.z * scale.z * 0.5f};
    const Vector3 centre = t.position() + rotation * box.center;
    for (Collider* hit : Physics::OverlapBox(preview.world(), centre, half, rotation, layerMask)) {
        const GameObject* owner = hit->gameObject();
        if (owner == &preview) continue;
        if (BlocksPlacement(owner->tag)) return true;
    }
    return false;
}

void PlacementPreview::Paint(const std::vector<Ref<Renderer>>& renderers, Color rgb) {
    // The first renderer supplies the alpha, so without it nothing is painted, even if later
    // entries are valid.
    if (renderers.empty() || !renderers.front()) return;
    const float alpha = renderers.front()->material()->color.a;
    for (const Ref<Renderer>& r : renderers)
        if (r) r->material()->color = Color(rgb.r, rgb.g, rgb.b, alpha);
}

bool PlacementPreview::ShowsColour(const std::vector<Ref<Renderer>>& renderers, Color rgb) {
    if (renderers.empty() || !renderers.front()) return false;
    const Color c = renderers.front()->material()->color;
    // Alpha is left out because Paint keeps the material's own.
    return NearlyEqual(c.r, rgb.r) && NearlyEqual(c.g, rgb.g) && NearlyEqual(c.b, rgb.b);
}

std::vector<Ref<Renderer>> PlacementPreview::RenderersOf(const GameObject& preview) {
    std::vector<Ref<Renderer>> found;
    for (Renderer* r : preview.GetComponentsInChildren<Renderer>(true)) found.emplace_back(r);
    return found;
}

float PlacementPreview::WrapYaw(float degrees) {
    const float wrapped = Mathf::Repeat(degrees, 360.0f);
    // A tiny negative angle such as -0.000001 can round up to exactly 360 when wrapped, which
    // would break the upper bound; -90 simply gives 270.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
