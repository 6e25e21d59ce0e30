#pragma once
// The inside of PhysicsWorld, shared by the files that implement it: the bookkeeping of the
// components inside the collision world, the helpers that turn them into Bullet objects, and
// the collectors more than one of those files hands to Bullet. Engine-internal.
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerObjects.h"
#include "platform/physics/NarrowphaseMemo.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace physics_internal {
struct ColliderEntry;
struct BodyEntry;
}  // namespace physics_internal

// What the physics world holds on one transform; the transform points back at it.
struct PhysicsLinks {
    std::vector<physics_internal::ColliderEntry*> colliders;
    physics_internal::BodyEntry* body = nullptr;
};

namespace physics_internal {

// What a collision object's user pointer leads to.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;

// Broadphase groups: triggers pair with nothing (their overlaps are looked up each step),
// statics pair only with moving bodies.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int kDynamicMask = kDynamicGroup | kStaticGroup | kKinematicGroup;

// Contact points closer than this count as touching (Bullet keeps points a little apart).
constexpr float kTouchDistance = 0.01f;
// A box's rounded-edge margin: small, so boxes keep their corners for queries and placement.
constexpr float kBoxMargin = 0.01f;
constexpr float kMinExtent = 1e-4f;
constexpr float kMinMass = 1e-7f;
// m a moving standalone collider's broadphase box reaches past the collider on every side.
// Each time a walking zombie leaves its box the tree is updated; larger boxes cost the
// queries more than they save (2 m made the simulated nights dearer than 1 m).
constexpr float kLooseBoxSlack = 1.0f;
// Rays longer than this are cut here; float precision gives out well before.
constexpr float kFarRay = 1e5f;

inline btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

inline bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

inline Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

inline uint32_t LayerBit(int layer) { return 1u << static_cast<uint32_t>(std::clamp(layer, 0, 31)); }

inline std::unique_ptr<btBoxShape> MakeBox(const Vector3& halfExtents, float margin) {
    btVector3 half(std::max(halfExtents.x, kMinExtent), std::max(halfExtents.y, kMinExtent),
                   std::max(halfExtents.z, kMinExtent));
    auto box = std::make_unique<btBoxShape>(half);
    box->setMargin(std::min(margin, 0.25f * half[half.minAxis()]));
    return box;
}

struct PairKey {
    uint64_t a = 0, b = 0;  // creation ids, a < b
    static PairKey Of(uint64_t x, uint64_t y) { return x < y ? PairKey{x, y} : PairKey{y, x}; }
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};

// ---------------------------------------------------------------------------------------
// Bookkeeping of the components inside the collision world.


struct ColliderEntry {
    Collider* collider = nullptr;
    CharacterController* character = nullptr;
    Transform* transform = nullptr;
    uint64_t id = 0;
    GameObject* bodyKey = nullptr;  // the object it belongs to as a body (or its own), when last resolved
    bool pending = false;           // waiting to be (re)built at the next sync
    // What the Bullet side was built from.
    ColliderShape builtShape;
    Vector3 builtScale;
    bool trigger = false;
    float bounciness = 0, friction = 0;
    std::vector<const Transform*> chain;  // ancestors when resolved, to notice re-parenting
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;           // set when standing alone (static, character, trigger)
    BodyEntry* body = nullptr;                           // set when part of a body's compound
    btTransform localPose = btTransform::getIdentity();  // in the body's frame
    // Where the trigger pass's layer lists count it (see Impl::Relist).
    btCollisionObject* listedObject = nullptr;
    int listedLayer = 0;
};

struct BodyEntry {
    struct Params {
        float mass = 1;
        bool kinematic = false, gravity = true, freezeRotation = false;
        CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
        bool operator==(const Params&) const = default;
    };
    Rigidbody* rb = nullptr;
    Transform* transform = nullptr;
    uint64_t id = 0;
    bool needsRebuild = false;
    bool inWorld = false;
    Params applied;
    std::vector<ColliderEntry*> members;  // compound children in creation order
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    Vector3 writtenPosition;  // the transform pose as the body last left it
    Quaternion writtenRotation;
    Vector3 syncedVelocity, syncedAngularVelocity;  // the fields as the body last left them
    Vector3 preStepVelocity;
    Vector3 approachVelocity;  // the faster of the last two steps' starting velocities
};

struct ContactSample {
    Vector3 point;
    Vector3 normalTowardsA;
    float separation = 0;
};

struct ContactEvent {
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    Kind kind = Kind::TriggerEnter;
    PairKey key;
    Ref<Collider> a, b;  // a is the older collider
    std::vector<ContactSample> contacts;
    Vector3 velocityA, velocityB;
};

struct TriggerPair {
    Ref<Collider> a, b;
};

inline int LayerOf(const ColliderEntry& e) { return e.collider->gameObject()->layer(); }

// The collision object that carries the collider in the world now: its own, or its body's
// while the body is in the world.
inline btCollisionObject* ObjectOf(const ColliderEntry& e) {
    if (e.object) return e.object.get();
    return e.body && e.body->inWorld ? e.body->body.get() : nullptr;
}

// Leaf shapes (a compound's children included) point back at their collider.
inline ColliderEntry* LeafOf(const btCollisionObjectWrapper* wrapper) {
    return static_cast<ColliderEntry*>(wrapper->getCollisionShape()->getUserPointer());
}

inline ColliderEntry* LeafOf(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == kColliderObject) return static_cast<ColliderEntry*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyObject) return nullptr;
    const auto* b = static_cast<const BodyEntry*>(object->getUserPointer());
    if (childIndex >= 0 && childIndex < static_cast<int>(b->members.size()))
        return b->members[static_cast<size_t>(childIndex)];
    return b->members.size() == 1 ? b->members.front() : nullptr;
}

// Which layers meet: bit j of collidesWith[i] is set when layers i and j collide.
struct LayerTable {
    uint32_t collidesWith[32];
    LayerTable() { std::fill(std::begin(collidesWith), std::end(collidesWith), ~0u); }
    bool Collide(int a, int b) const { return (collidesWith[std::clamp(a, 0, 31)] & LayerBit(b)) != 0; }
};

inline btTransform WorldPose(const ColliderEntry& e) {
    if (e.character) return btTransform(btQuaternion::getIdentity(), Bt(e.character->worldCenter()));
    return btTransform(Bt(e.transform->rotation()), Bt(e.transform->TransformPoint(e.collider->center)));
}

inline btTransform LeafPose(const ColliderEntry& e) {
    if (e.object) return e.object->getWorldTransform();
    if (e.body && e.body->body) return e.body->body->getWorldTransform() * e.localPose;
    return WorldPose(e);
}

// Whether a sphere reaches into a box, sphere or capsule placed at `pose`, touching included,
// measured exactly on the collider's geometry: spheres and capsules come out as Bullet measures
// them (their margin is their radius); a box keeps the sharp corners Bullet rounds by its margin.
// Queries and sphere triggers both answer by it instead of Bullet's general narrowphase.
inline bool ShapeTouchesSphere(const btCollisionShape& shape, const btTransform& pose, const btVector3& centre,
                               float radius) {
    const btVector3 p = pose.invXform(centre);
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            const btVector3 nearest(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()),
                                    std::clamp(p.z(), -h.z(), h.z()));
            return (p - nearest).length2() <= radius * radius;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const float reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
            return p.length2() <= reach * reach;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            const int up = c.getUpAxis();
            btVector3 axisPoint(0, 0, 0);
            axisPoint[up] = std::clamp(p[up], -c.getHalfHeight(), c.getHalfHeight());
            const float reach = radius + c.getRadius();
            return (p - axisPoint).length2() <= reach * reach;
        }
        default: return false;
    }
}

// ---------------------------------------------------------------------------------------
// Callbacks into Bullet shared by several passes. None of them runs game code: they only collect.

// Collects the colliders that overlap a probe object, one leaf at a time.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    std::vector<ColliderEntry*>& found;
    OverlapCollector(const btCollisionObject* p, std::vector<ColliderEntry*>& out) : probe(p), found(out) {}
    virtual bool Accept(const ColliderEntry& e) const = 0;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == probe) return false;
        if (object->getUserIndex() == kColliderObject)
            return Accept(*static_cast<const ColliderEntry*>(object->getUserPointer()));
        return object->getUserIndex() == kBodyObject;  // its colliders are looked at one by one
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0) return 0;
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
        ColliderEntry* e = LeafOf(other);
        if (e && Accept(*e)) found.push_back(e);
        return 0;
    }
};

// The nearest hit along the ray from `from` to `to` that the filter accepts. Standalone leaves
// are answered from the memo when the same ray met them the same way before.
template <class Filter>
struct RayCollector : btCollisionWorld::RayResultCallback {
    Filter filter;
    btTransform from, to;  // as Bullet casts them
    NarrowphaseMemo& memo;
    ColliderEntry* best = nullptr;
    btVector3 normal;
    RayCollector(Filter f, const btVector3& a, const btVector3& b, NarrowphaseMemo& m)
        : filter(f), from(btQuaternion::getIdentity(), a), to(btQuaternion::getIdentity(), b), memo(m) {}

    bool Accept(const ColliderEntry& e) const { return filter.Accept(e); }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        memo.Settle();
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == kBodyObject) return true;
        if (object->getUserIndex() != kColliderObject ||
            !Accept(*static_cast<const ColliderEntry*>(object->getUserPointer())))
            return false;
        const NarrowphaseMemo::Answer* known =
            memo.Ask(nullptr, from, to, *object, m_closestHitFraction, static_cast<btScalar>(m_flags));
        if (!known) return true;
        if (known->reported) {
            // Bullet asks through a const method; the collector itself is not const.
            btCollisionWorld::LocalRayResult r(object, nullptr, known->normal, known->fraction);
            const_cast<RayCollector*>(this)->addSingleResult(r, true);
        }
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (!r.m_localShapeInfo) memo.Report(r.m_hitFraction, r.m_hitNormalLocal, btVector3(0, 0, 0));
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* e = LeafOf(r.m_collisionObject, child);
        if (!e || r.m_hitFraction >= m_closestHitFraction || !Accept(*e)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = e;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return m_closestHitFraction;
    }
};

}  // namespace physics_internal

// Only the physics files include this header; they all speak these names.
using namespace physics_internal;

struct PhysicsWorld::Impl {
    explicit Impl(World& w, PhysicsWorld& o);
    ~Impl();

    World& world;
    PhysicsWorld& owner;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};

    struct LayerFilter : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    } filter;
    LayerTable layers;

    std::map<uint64_t, std::unique_ptr<ColliderEntry>> colliders;  // creation order
    std::unordered_map<const Collider*, ColliderEntry*> colliderOf;
    std::map<uint64_t, std::unique_ptr<BodyEntry>> bodies;  // creation order
    std::unordered_map<const Rigidbody*, BodyEntry*> bodyOf;
    std::unordered_map<Transform*, PhysicsLinks> links;  // owns them; a node never moves
    std::vector<ColliderEntry*> pendingColliders;
    std::vector<BodyEntry*> pendingBodies;

    LayerObjects byLayer;  // every collider's object under its layer, for the trigger pass

    std::map<PairKey, TriggerPair> triggerPairs;
    std::set<PairKey> touching;
    std::vector<ContactEvent> deferred;  // exits that happened between frames
    NarrowphaseMemo sweepMemo, rayMemo;  // the character's sweeps; rays

    Vector3 appliedGravity;

    // Layers and ownership.
    static int LayerOfObject(const btCollisionObject* object);
    bool LayersCollide(int a, int b) const { return layers.Collide(a, b); }
    ColliderEntry* EntryOf(const Collider* c) const;

    // Poses.
    static btTransform BodyPose(const BodyEntry& b);
    static btTransform LocalPose(const ColliderEntry& e, const BodyEntry& b);

    // Building and tearing down.
    void MarkPending(ColliderEntry& e);
    void MarkRebuild(BodyEntry& b);
    void ResolvePending();
    void Resolve(ColliderEntry& e);
    void Detach(ColliderEntry& e);
    void AddStandalone(ColliderEntry& e);
    BodyEntry* BodyFor(const ColliderEntry& e) const;
    void TakeOutOfWorld(BodyEntry& b);
    void Rebuild(BodyEntry& b);
    void Configure(BodyEntry& b) const;
    void ApplyGravity(BodyEntry& b) const;
    btCollisionShape* BuildShape(BodyEntry& b);
    static btVector3 Inertia(const BodyEntry& b, btCollisionShape& shape, float mass);
    static void SetupContinuous(BodyEntry& b);
    void SweepCompound(BodyEntry& b, const btVector3& from);
    void WakeBodies();
    void MarkSubtreePending(GameObject* root);
    static BodyEntry::Params ParamsOf(const Rigidbody& rb);

    // Synchronisation.
    void SyncChanged();
    void SyncFull();
    static bool ChainIntact(const ColliderEntry& e);
    static bool FieldsChanged(const ColliderEntry& e);
    void UpdatePose(ColliderEntry& e);
    void UpdateLooseAabb(btCollisionObject& object);
    void UpdateBodyPose(BodyEntry& b);

    // Stepping.
    static void SetPreStepVelocity(BodyEntry& b, const Vector3& v);
    void PreStep(BodyEntry& b, float dt) const;
    void PostStep(BodyEntry& b);
    std::vector<ContactEvent> TriggerPass();
    void Relist(ColliderEntry& e);
    bool LayerListsIntact() const;
    void FindTriggerOverlaps(const ColliderEntry& trigger, std::vector<ColliderEntry*>& hits);
    std::vector<ContactEvent> ContactPass();

    // Events.
    std::vector<ContactEvent> EndPairs(uint64_t id);
    void DeliverOrDefer(std::vector<ContactEvent> events);
    void Deliver(const ContactEvent& ev);
    void SendTrigger(ContactEvent::Kind kind, Collider& self, Collider& other) const;
    void SendCollision(const ContactEvent& ev, bool toA) const;
    bool Registered(const Collider* c) const { return colliderOf.count(c) != 0; }

    // Queries.
    std::vector<Collider*> OverlapSphere(const btVector3& centre, float radius, uint32_t mask, bool triggers);
    static std::vector<Collider*> InCreationOrder(std::vector<ColliderEntry*> hits);
    bool Triggers(QueryTriggerInteraction q) const {
        return q == QueryTriggerInteraction::UseGlobal ? owner.queriesHitTriggers
                                                       : q == QueryTriggerInteraction::Collide;
    }
};
