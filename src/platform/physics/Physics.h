#pragma once
// Physics queries and settings in the familiar engine's static style; each call goes to the
// world's PhysicsWorld. Transforms are brought up to date before every query, so a query
// sees objects where they are now.
//
// Results come in creation order of the colliders. A shape counts as soon as any part of it
// reaches into the query volume. Trigger colliders are included unless the call says
// QueryTriggerInteraction::Ignore or PhysicsWorld::queriesHitTriggers is false.
// A ray that starts inside a collider does not report that collider.
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/util/Quaternion.h"
#include "platform/util/Vector3.h"

#include <limits>
#include <vector>

class Collider;
class World;

class Physics {
public:
    static constexpr int AllLayers = ~0;
    static constexpr int DefaultRaycastLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Every collider whose shape reaches into the sphere.
    static std::vector<Collider*> OverlapSphere(World& world, const Vector3& center, float radius,
                                                int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider whose shape reaches into the box (half extents, turned by orientation).
    static std::vector<Collider*> OverlapBox(World& world, const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion::identity(),
                                             int layerMask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest collider along the ray within maxDistance; fills hit when there is one.
    static bool Raycast(World& world, const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(World& world, const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders on these two layers pass through each other and never meet in triggers.
    static void IgnoreLayerCollision(World& world, int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(World& world, int layer1, int layer2);
    // Applies every pending transform and field change now.
    static void SyncTransforms(World& world);
};
