/*
 * Forwards each static call to the PhysicsWorld belonging to the World passed in and keeps no
 * state of its own. Only layer masks change form on the way; UseGlobal is passed on unresolved,
 * since queriesHitTriggers belongs to that world.
 */
#include "platform/physics/Physics.h"

#include "platform/core/World.h"

namespace {
PhysicsWorld& Of(World& world) { return world.system<PhysicsWorld>(); }
// The conversion keeps the bit pattern, so AllLayers (~0, that is -1) becomes 0xFFFFFFFF and layer
// 31, the sign bit, stays selectable.
uint32_t Mask(int layerMask) { return static_cast<uint32_t>(layerMask); }
}  // namespace

std::vector<Collider*> Physics::OverlapSphere(World& world, const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return Of(world).OverlapSphere(center, radius, Mask(layerMask), triggers);
}

std::vector<Collider*> Physics::OverlapBox(World& world, const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    return Of(world).OverlapBox(center, halfExtents, orientation, Mask(layerMask), triggers);
}

bool Physics::Raycast(World& world, const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return Of(world).Raycast(origin, direction, hit, maxDistance, Mask(layerMask), triggers);
}

bool Physics::Raycast(World& world, const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The world's query has to fill a hit, so this one takes it and is dropped.
    RaycastHit hit;
    return Of(world).Raycast(origin, direction, hit, maxDistance, Mask(layerMask), triggers);
}

void Physics::IgnoreLayerCollision(World& world, int layer1, int layer2, bool ignore) {
    // The world clamps both numbers to 0..31, so layer 40 changes layer 31's setting.
    Of(world).IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(World& world, int layer1, int layer2) {
    return Of(world).GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::SyncTransforms(World& world) { Of(world).SyncTransforms(); }
