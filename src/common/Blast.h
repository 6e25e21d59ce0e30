#pragma once
// One blast of damage round a point, the way every explosion and pulse of the game hurts
// zombies: each collider that reaches into the sphere and sits on a zombie's own object hits
// that zombie once, so a zombie with two colliders in range takes two hits. The damage falls
// off in a straight line with the distance from the centre to the zombie's own position, from
// `centreDamage` there to `edgeDamage` at the radius and beyond, rounded half to even; equal
// damages give a flat blast. Dead zombies are passed too and ignore the hit themselves.
//
//   Blast{.radius = 5, .edgeDamage = 20, .centreDamage = 250, .source = KillSource::Grenade}.DamageZombies(world(), centre);
#include "common/KillSource.h"
#include "platform/util/Vector3.h"

#include <cstdint>

class World;

struct Blast {
    float radius = 0;          // units; default 0, >= 0
    int32_t edgeDamage = 0;    // damage at the radius and beyond; default 0
    int32_t centreDamage = 0;  // damage at the centre; default 0
    KillSource source = KillSource::Other;  // credited with the zombies the blast kills

    // Damage of one hit on a zombie standing `distance` from the centre.
    int32_t DamageAt(float distance) const;
    // Hits every zombie collider within the radius of `centre`, in the order the query returns them.
    void DamageZombies(World& world, const Vector3& centre) const;
};
