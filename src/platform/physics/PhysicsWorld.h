#pragma once
// The physics engine of one World (Bullet inside). Created on first use through
// world.system<PhysicsWorld>(); game code normally goes through the Physics queries.
//
// Each fixed step (0.02 s):
//   1. transforms that changed since the last look, and changed collider and body fields,
//      are brought into the collision world (only changed ones: moving thousands of agents
//      is cheap);
//   2. bodies are simulated and write their motion back to their transforms;
//   3. trigger overlaps and new contacts are found and their events delivered, after the
//      simulation, in creation order of the colliders involved: first trigger exits, enters
//      and stays (a pair at a time, ordered by its colliders' creation), then collision enters.
//
// Events. OnTriggerEnter/Stay/Exit(Collider&) and OnCollisionEnter(const Collision&) go to
// every Behaviour on the collider's object and, when the collider belongs to a body owner
// above it, on that object too; both sides of a pair are told about the other. As in the
// familiar engine, a disabled Behaviour still receives them (so it can enable itself); an
// inactive or destroyed object does not.
//  - A trigger notices every collider that overlaps it, static, moving, a body, a character
//    or another trigger, except colliders of its own body. Enter comes once, Stay every step
//    after while they overlap, Exit once when they part.
//  - Disabling a collider, or deactivating or destroying its object, ends its overlaps at
//    once: Exit is delivered right then during a frame, or at the next step when it happens
//    between frames; pairs whose colliders were destroyed by then are dropped silently.
//  - OnCollisionEnter comes once when two colliders start touching, at least one of them on
//    a non-trigger Rigidbody; it comes again only after they have parted.
//
// Queries see triggers unless told otherwise (queriesHitTriggers, default true, as in the
// familiar engine). Results are sorted by the colliders' creation order.
#include "platform/core/WorldSystem.h"
#include "platform/util/Quaternion.h"
#include "platform/util/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class World;
struct RaycastHit;

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal,  // as PhysicsWorld::queriesHitTriggers says
    Ignore,
    Collide,
};

// A capsule sweep's first blocking contact, for the character mover.
struct CharacterSweepHit {
    float distance = 0;  // along the motion, units
    Vector3 point;
    Vector3 normal;  // unit, pointing back towards the capsule
    Collider* collider = nullptr;
};

class PhysicsWorld : public WorldSystem {
public:
    Vector3 gravity = {0, -9.81f, 0};  // units/s², for bodies with useGravity
    bool queriesHitTriggers = true;    // default trigger handling of queries

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float dt) override;
    void LayerChanged(GameObject& object) override;

    // Queries (see Physics.h). layerMask has one bit per GameObject::layer.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                         QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                                      uint32_t layerMask, QueryTriggerInteraction triggers);
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 uint32_t layerMask, QueryTriggerInteraction triggers);

    // Layer pairs that never block each other nor meet in triggers; all collide by default.
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    // Brings every transform and every collider and body field into the collision world now.
    void SyncTransforms();

    // Diagnostics: enabled colliders, enabled bodies, objects inside the collision world.
    int colliderCount() const;
    int bodyCount() const;
    int collisionObjectCount() const;
    // Whether the per-layer lists of collision objects the trigger pass keeps agree with a
    // walk over every collider (slow: for tests).
    bool layerListsIntact() const;

    // Engine-internal: components register while they are enabled on an active object.
    void Register(Collider* collider);
    void Unregister(Collider* collider);
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);

    // Engine-internal, for CharacterController::Move. The capsule is the controller's own,
    // centred at `from`; its own body's colliders and triggers never block it.
    bool SweepCharacter(const CharacterController& controller, const Vector3& from, const Vector3& motion,
                        CharacterSweepHit& hit);
    // The nearest solid collider along a ray, as the controller's sweeps see them.
    bool RaycastCharacter(const CharacterController& controller, const Vector3& origin, const Vector3& direction,
                          float maxDistance, CharacterSweepHit& hit);
    // The smallest push that takes the capsule centred at `at` out of solid colliders.
    Vector3 Depenetrate(const CharacterController& controller, const Vector3& at);
    // The controller's transform moved: its capsule follows now.
    void CharacterMoved(const CharacterController& controller);
    // Transforms changed since the last look are applied (no field checks).
    void SyncChangedTransforms();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
