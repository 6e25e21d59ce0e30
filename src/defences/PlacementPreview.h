#pragma once
// What the three placement controllers share about a preview (the ghost copy of a defence
// shown in front of the player): where it stands, whether the spot is free, and its colour,
// which is also the only record of that answer until the next frame's test.
//
//   PlacementPreview::StandBefore(*preview, *player, offset);
//   PlacementPreview::Paint(renderers, PlacementPreview::Blocked(*preview, *collider) ? red : green);
//   if (PlacementPreview::ShowsColour(renderers, red)) return;  // refused
#include "platform/core/Ref.h"
#include "platform/util/Color.h"
#include "platform/util/Vector3.h"

#include <string_view>
#include <vector>

class BoxCollider;
class GameObject;
class Renderer;
class Transform;

class PlacementPreview {
public:
    // Tags of what a defence may not be placed into: the other defences and the level's obstacles.
    static bool BlocksPlacement(std::string_view tag);

    // Moves the preview to the player's position plus `offset.z` along the player's forward
    // and `offset.y` along its up; x is not used.
    static void StandBefore(Transform& preview, const Transform& player, const Vector3& offset);
    // Whether the preview's box collider, where the preview stands now, overlaps any collider
    // on `layerMask` carrying a blocking tag (the preview's own colliders never count).
    static bool Blocked(const GameObject& preview, const BoxCollider& box, int layerMask = ~0);
    // Sets every renderer's colour to `rgb`, keeping the alpha of the first one.
    static void Paint(const std::vector<Ref<Renderer>>& renderers, Color rgb);
    // Whether the first renderer's colour equals `rgb` in red, green and blue; false without one.
    static bool ShowsColour(const std::vector<Ref<Renderer>>& renderers, Color rgb);
    // The renderers of the preview and its children, hidden ones included.
    static std::vector<Ref<Renderer>> RenderersOf(const GameObject& preview);
    // A yaw in degrees brought into 0 to below 360.
    static float WrapYaw(float degrees);
};
