#include "scenes/SceneLayers.h"

#include "platform/physics/Physics.h"

#include <initializer_list>

namespace {

void IgnoreAllBut(World& world, int layer, std::initializer_list<int> meets) {
    for (int other = 0; other < 32; ++other) {
        bool keep = false;
        for (int m : meets) keep = keep || m == other;
        Physics::IgnoreLayerCollision(world, layer, other, !keep);
    }
}

}  // namespace

void SceneLayers::Configure(World& world) {
    // Everything meets by default; narrow the layers that should only meet a few others.
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b) Physics::IgnoreLayerCollision(world, a, b, false);
    IgnoreAllBut(world, ZombieSense, {Player});
    IgnoreAllBut(world, Pickup, {Player});
    IgnoreAllBut(world, Preview, {});
    // Shots leave from inside the player's reach and cross the defences it stands behind.
    Physics::IgnoreLayerCollision(world, Projectile, Player);
    Physics::IgnoreLayerCollision(world, Projectile, Projectile);
    Physics::IgnoreLayerCollision(world, Projectile, Defence);
    // Crowds of zombies are moved by navigation; their bodies never need to meet each other.
    Physics::IgnoreLayerCollision(world, Zombie, Zombie);
}
