#pragma once
// The pickups a zombie drops, each shaped as what it gives and spinning over a soft glow: a
// gold coin, a pair of speed chevrons, a grenade, a first-aid kit, a mine, a shield, a box of
// ammunition, a horseshoe magnet. And the magnet's reach as a faint ring on the ground round
// the player. Matched by the materials the scene paints them with ("Pickup_Money", ...,
// "LootMagnet").
#include "app/front/SceneFrame.h"
#include "platform/render/Renderer.h"

#include <string_view>

class Transform;

class PickupArt {
public:
    // Writes the dressing of a renderer with `material` and returns true, or false when this
    // art does not dress it. `time` (s) turns the spin.
    static bool Dress(SceneFrame& frame, std::string_view material, const Transform& t, PrimitiveType mesh,
                      const Color& color, float time);
};
