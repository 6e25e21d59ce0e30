#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BodyOwner.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

namespace {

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
// Rays longer than this are cut here; float precision gives out well before.
constexpr float kFarRay = 1e5f;

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

uint32_t LayerBit(int layer) { return 1u << static_cast<uint32_t>(std::clamp(layer, 0, 31)); }

std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int direction) {
    float cylinder = std::max(0.0f, height - 2 * radius);
    switch (direction) {
        case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default: return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

std::unique_ptr<btBoxShape> MakeBox(const Vector3& halfExtents, float margin) {
    btVector3 half(std::max(halfExtents.x, kMinExtent), std::max(halfExtents.y, kMinExtent),
                   std::max(halfExtents.z, kMinExtent));
    auto box = std::make_unique<btBoxShape>(half);
    box->setMargin(std::min(margin, 0.25f * half[half.minAxis()]));
    return box;
}

// The collision shape for a collider's description at a world scale.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, const Vector3& worldScale) {
    Vector3 scale = Abs(worldScale);
    switch (s.kind) {
        case ColliderShape::Kind::Box: return MakeBox(Abs(Vector3::Scale(s.size, scale)) * 0.5f, kBoxMargin);
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(
                std::max(kMinExtent, std::fabs(s.radius) * std::max({scale.x, scale.y, scale.z})));
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(s.direction, 0, 2);
            float along = axis == 0 ? scale.x : (axis == 1 ? scale.y : scale.z);
            float across = axis == 0 ? std::max(scale.y, scale.z)
                                     : (axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y));
            return MakeCapsule(std::max(kMinExtent, std::fabs(s.radius) * across), std::fabs(s.height) * along, axis);
        }
    }
    return nullptr;
}

// Whether a world point lies inside a convex collision shape placed at `pose`.
bool ShapeContains(const btCollisionShape& shape, const btTransform& pose, const btVector3& worldPoint) {
    btVector3 p = pose.invXform(worldPoint);
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return std::fabs(p.x()) <= h.x() && std::fabs(p.y()) <= h.y() && std::fabs(p.z()) <= h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: return p.length() <= static_cast<const btSphereShape&>(shape).getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            int up = c.getUpAxis();
            btVector3 q = p;
            q[up] = std::clamp(p[up], -c.getHalfHeight(), c.getHalfHeight());
            return (p - q).length() <= c.getRadius();
        }
        default: return false;
    }
}

// Whether a sphere reaches into a collision shape placed at `pose`, measured exactly on the
// collider's geometry (sharp box corners included).
bool ShapeTouchesSphere(const btCollisionShape& shape, const btTransform& pose, const btVector3& centre, float radius) {
    btVector3 p = pose.invXform(centre);
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            btVector3 nearest(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()),
                              std::clamp(p.z(), -h.z(), h.z()));
            return (p - nearest).length2() <= radius * radius;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            float reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
            return p.length2() <= reach * reach;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            int up = c.getUpAxis();
            btVector3 axisPoint(0, 0, 0);
            axisPoint[up] = std::clamp(p[up], -c.getHalfHeight(), c.getHalfHeight());
            float reach = radius + c.getRadius();
            return (p - axisPoint).length2() <= reach * reach;
        }
        default: return false;
    }
}

void LimitSpin(btRigidBody& body, float limit) {
    btScalar spin = body.getAngularVelocity().length();
    limit = std::max(0.0f, limit);
    if (spin > limit) body.setAngularVelocity(body.getAngularVelocity() * (limit / spin));
}

struct PairKey {
    uint64_t a = 0, b = 0;  // creation ids, a < b
    static PairKey Of(uint64_t x, uint64_t y) { return x < y ? PairKey{x, y} : PairKey{y, x}; }
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Bookkeeping of the components inside the collision world.

namespace {

struct BodyEntry;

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

struct TransformLinks {
    std::vector<ColliderEntry*> colliders;
    BodyEntry* body = nullptr;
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

int LayerOf(const ColliderEntry& e) { return e.collider->gameObject()->layer; }

// Leaf shapes (a compound's children included) point back at their collider.
ColliderEntry* LeafOf(const btCollisionObjectWrapper* wrapper) {
    return static_cast<ColliderEntry*>(wrapper->getCollisionShape()->getUserPointer());
}

ColliderEntry* LeafOf(const btCollisionObject* object, int childIndex) {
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

btTransform WorldPose(const ColliderEntry& e) {
    if (e.character) return btTransform(btQuaternion::getIdentity(), Bt(e.character->worldCenter()));
    return btTransform(Bt(e.transform->rotation()), Bt(e.transform->TransformPoint(e.collider->center)));
}

btTransform LeafPose(const ColliderEntry& e) {
    if (e.object) return e.object->getWorldTransform();
    if (e.body && e.body->body) return e.body->body->getWorldTransform() * e.localPose;
    return WorldPose(e);
}

}  // namespace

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
    std::unordered_map<const Transform*, TransformLinks> links;
    std::vector<ColliderEntry*> pendingColliders;
    std::vector<BodyEntry*> pendingBodies;

    std::map<PairKey, TriggerPair> triggerPairs;
    std::set<PairKey> touching;
    std::vector<ContactEvent> deferred;  // exits that happened between frames

    btCollisionObject queryObject;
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
    void UpdateBodyPose(BodyEntry& b);

    // Stepping.
    static void SetPreStepVelocity(BodyEntry& b, const Vector3& v);
    void PreStep(BodyEntry& b, float dt) const;
    void PostStep(BodyEntry& b);
    std::vector<ContactEvent> TriggerPass();
    std::vector<ContactEvent> ContactPass();

    // Events.
    std::vector<ContactEvent> EndPairs(uint64_t id);
    void DeliverOrDefer(std::vector<ContactEvent> events);
    void Deliver(const ContactEvent& ev);
    void SendTrigger(ContactEvent::Kind kind, Collider& self, Collider& other) const;
    void SendCollision(const ContactEvent& ev, bool toA) const;
    bool Registered(const Collider* c) const { return colliderOf.count(c) != 0; }

    // Queries.
    std::vector<Collider*> Overlap(btCollisionShape& shape, const btTransform& pose, uint32_t mask, bool triggers);
    std::vector<Collider*> OverlapSphere(const btVector3& centre, float radius, uint32_t mask, bool triggers);
    static std::vector<Collider*> InCreationOrder(std::vector<ColliderEntry*> hits);
    bool Triggers(QueryTriggerInteraction q) const {
        return q == QueryTriggerInteraction::UseGlobal ? owner.queriesHitTriggers
                                                       : q == QueryTriggerInteraction::Collide;
    }
};

// ---------------------------------------------------------------------------------------
// Callbacks into Bullet. None of them runs game code: they only collect.

namespace {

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

struct QueryCollector : OverlapCollector {
    uint32_t mask;
    bool triggers;
    QueryCollector(const btCollisionObject* p, std::vector<ColliderEntry*>& out, uint32_t m, bool t)
        : OverlapCollector(p, out), mask(m), triggers(t) {}
    bool Accept(const ColliderEntry& e) const override {
        return (mask & LayerBit(LayerOf(e))) != 0 && (triggers || !e.trigger);
    }
};

struct TriggerCollector : OverlapCollector {
    const LayerTable& layers;
    const ColliderEntry& trigger;
    TriggerCollector(const LayerTable& l, const ColliderEntry& t, std::vector<ColliderEntry*>& out)
        : OverlapCollector(t.object.get(), out), layers(l), trigger(t) {}
    bool Accept(const ColliderEntry& e) const override {
        return &e != &trigger && e.bodyKey != trigger.bodyKey && layers.Collide(LayerOf(e), LayerOf(trigger));
    }
};

// Solid colliders that can block a character, apart from its own body's.
struct CharacterFilter {
    const LayerTable& layers;
    const ColliderEntry& self;
    bool Accept(const ColliderEntry& e) const {
        return !e.trigger && e.bodyKey != self.bodyKey && layers.Collide(LayerOf(e), LayerOf(self));
    }
};

struct PenetrationCollector : OverlapCollector {
    CharacterFilter filter;
    PenetrationCollector(const btCollisionObject* p, std::vector<ColliderEntry*>& out, CharacterFilter f)
        : OverlapCollector(p, out), filter(f) {}
    bool Accept(const ColliderEntry& e) const override { return filter.Accept(e); }
    // Deepest push out of each collider met, by creation so that sums come out the same.
    std::map<uint64_t, btVector3> pushes;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() >= -1e-4f) return 0;
        bool probeIsA = w0->getCollisionObject() == probe;
        ColliderEntry* e = LeafOf(probeIsA ? w1 : w0);
        if (!e || !Accept(*e)) return 0;
        // Bullet's normal points from B towards A.
        btVector3 push = (probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * -cp.getDistance();
        auto [it, added] = pushes.emplace(e->id, push);
        if (!added && push.length2() > it->second.length2()) it->second = push;
        return 0;
    }
};

// Sphere queries skip Bullet's general narrowphase: the broadphase finds the candidates and
// each leaf shape is measured exactly, which is several times faster for crowds.
struct SphereQueryCollector : btBroadphaseAabbCallback {
    btVector3 centre;
    float radius;
    uint32_t mask;
    bool triggers;
    std::vector<ColliderEntry*>& found;
    SphereQueryCollector(const btVector3& c, float r, uint32_t m, bool t, std::vector<ColliderEntry*>& out)
        : centre(c), radius(r), mask(m), triggers(t), found(out) {}

    void Consider(ColliderEntry& e) {
        if ((mask & LayerBit(LayerOf(e))) == 0 || (!triggers && e.trigger)) return;
        if (ShapeTouchesSphere(*e.shape, LeafPose(e), centre, radius)) found.push_back(&e);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == kColliderObject) {
            Consider(*static_cast<ColliderEntry*>(object->getUserPointer()));
        } else if (object->getUserIndex() == kBodyObject) {
            for (ColliderEntry* m : static_cast<const BodyEntry*>(object->getUserPointer())->members) Consider(*m);
        }
        return true;
    }
};

// What a query ray may hit: a layer in the mask, triggers if asked, and not a collider that
// the ray starts inside.
struct QueryRayFilter {
    btVector3 origin;
    uint32_t mask;
    bool triggers;
    bool Accept(const ColliderEntry& e) const {
        if ((mask & LayerBit(LayerOf(e))) == 0 || (!triggers && e.trigger)) return false;
        return !ShapeContains(*e.shape, LeafPose(e), origin);
    }
};

template <class Filter>
struct RayCollector : btCollisionWorld::RayResultCallback {
    Filter filter;
    ColliderEntry* best = nullptr;
    btVector3 normal;
    explicit RayCollector(Filter f) : filter(f) {}

    bool Accept(const ColliderEntry& e) const { return filter.Accept(e); }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == kColliderObject)
            return Accept(*static_cast<const ColliderEntry*>(object->getUserPointer()));
        return object->getUserIndex() == kBodyObject;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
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

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    CharacterFilter filter;
    btVector3 direction;
    ColliderEntry* best = nullptr;
    btVector3 normal, point;
    SweepCollector(CharacterFilter f, const btVector3& dir) : filter(f), direction(dir) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == kColliderObject)
            return filter.Accept(*static_cast<const ColliderEntry*>(object->getUserPointer()));
        return object->getUserIndex() == kBodyObject;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* e = LeafOf(r.m_hitCollisionObject, child);
        if (!e || r.m_hitFraction >= m_closestHitFraction || !filter.Accept(*e)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces the motion leaves or grazes do not block it.
        if (n.dot(direction) > -1e-3f) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        best = e;
        normal = n;
        point = r.m_hitPointLocal;
        return m_closestHitFraction;
    }
};

// The first solid surface a moving body's sweep meets, other than the body itself.
struct BodySweepCollector : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject& self;
    const btOverlapFilterCallback& filter;
    btOverlappingPairCache& pairs;
    btVector3 motion;
    BodySweepCollector(const btCollisionObject& s, const btOverlapFilterCallback& f, btOverlappingPairCache& p,
                       const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self(s), filter(f), pairs(p), motion(to - from) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (proxy->m_clientObject == &self) return false;
        btBroadphaseProxy* own = const_cast<btCollisionObject&>(self).getBroadphaseHandle();
        if (!filter.needBroadphaseCollision(proxy, own)) return false;
        // Already touching it: the contact handles it, as Bullet's own sweep leaves it to.
        btBroadphasePair* pair = pairs.findPair(own, proxy);
        if (!pair || !pair->m_algorithm) return true;
        btManifoldArray manifolds;
        pair->m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i)
            if (manifolds[i]->getNumContacts() > 0) return false;
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (!r.m_hitCollisionObject->hasContactResponse()) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(motion) >= 0) return m_closestHitFraction;  // moving away from it
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// Surfaces meet with the average of their bounciness and of their friction.
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getRestitution() + b->getRestitution());
}
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getFriction() + b->getFriction());
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Impl: construction, layers, lookups, poses.

PhysicsWorld::Impl::Impl(World& w, PhysicsWorld& o) : world(w), owner(o) {
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    filter.impl = this;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    dynamics.setGravity(btVector3(0, 0, 0));  // each body carries its own
    dynamics.setForceUpdateAllAabbs(false);   // statics are updated when they move
    appliedGravity = owner.gravity;
}

PhysicsWorld::Impl::~Impl() {
    for (auto& [id, b] : bodies) TakeOutOfWorld(*b);
    for (auto& [id, e] : colliders)
        if (e->object) dynamics.removeCollisionObject(e->object.get());
}

bool PhysicsWorld::Impl::LayerFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
    if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
    return impl->LayersCollide(LayerOfObject(static_cast<const btCollisionObject*>(a->m_clientObject)),
                               LayerOfObject(static_cast<const btCollisionObject*>(b->m_clientObject)));
}

int PhysicsWorld::Impl::LayerOfObject(const btCollisionObject* object) {
    if (object->getUserIndex() == kColliderObject)
        return LayerOf(*static_cast<const ColliderEntry*>(object->getUserPointer()));
    if (object->getUserIndex() == kBodyObject)
        return static_cast<const BodyEntry*>(object->getUserPointer())->rb->gameObject()->layer;
    return 0;
}

ColliderEntry* PhysicsWorld::Impl::EntryOf(const Collider* c) const {
    auto it = colliderOf.find(c);
    return it == colliderOf.end() ? nullptr : it->second;
}

btTransform PhysicsWorld::Impl::BodyPose(const BodyEntry& b) {
    return btTransform(Bt(b.transform->rotation()), Bt(b.transform->position()));
}

// Composed from local transforms only, so it does not drift while the body moves.
btTransform PhysicsWorld::Impl::LocalPose(const ColliderEntry& e, const BodyEntry& b) {
    Vector3 p = e.collider->center;
    Quaternion q = Quaternion::identity();
    for (const Transform* x = e.transform; x && x != b.transform; x = x->parent()) {
        p = x->localPosition() + x->localRotation() * Vector3::Scale(x->localScale(), p);
        q = x->localRotation() * q;
    }
    // The body's frame carries no scale; its own scale sizes what hangs below it.
    return btTransform(Bt(q), Bt(Vector3::Scale(b.transform->lossyScale(), p)));
}

// ---------------------------------------------------------------------------------------
// Building: colliders resolve lazily at the next sync, so the components of a freshly
// built or copied tree are all in place before their shapes are made.

void PhysicsWorld::Impl::MarkPending(ColliderEntry& e) {
    if (e.pending) return;
    e.pending = true;
    pendingColliders.push_back(&e);
}

void PhysicsWorld::Impl::MarkRebuild(BodyEntry& b) {
    if (b.needsRebuild) return;
    b.needsRebuild = true;
    pendingBodies.push_back(&b);
}

void PhysicsWorld::Impl::ResolvePending() {
    if (!pendingColliders.empty()) {
        std::vector<ColliderEntry*> batch;
        batch.swap(pendingColliders);
        std::sort(batch.begin(), batch.end(), [](auto* x, auto* y) { return x->id < y->id; });
        for (ColliderEntry* e : batch) {
            e->pending = false;
            Resolve(*e);
        }
    }
    if (!pendingBodies.empty()) {
        std::vector<BodyEntry*> batch;
        batch.swap(pendingBodies);
        std::sort(batch.begin(), batch.end(), [](auto* x, auto* y) { return x->id < y->id; });
        for (BodyEntry* b : batch)
            if (b->needsRebuild) Rebuild(*b);
    }
}

BodyEntry* PhysicsWorld::Impl::BodyFor(const ColliderEntry& e) const {
    if (e.trigger || e.character) return nullptr;
    Rigidbody* rb = e.bodyKey->GetComponent<Rigidbody>();
    auto it = rb ? bodyOf.find(rb) : bodyOf.end();
    return it == bodyOf.end() ? nullptr : it->second;
}

void PhysicsWorld::Impl::Resolve(ColliderEntry& e) {
    Detach(e);
    Collider& c = *e.collider;
    e.builtShape = c.shape();
    e.builtScale = e.transform->lossyScale();
    e.trigger = !e.character && c.isTrigger;
    e.bounciness = c.bounciness;
    e.friction = c.friction;
    GameObject* owner = BodyOwner::Find(c.gameObject());
    e.bodyKey = owner ? owner : c.gameObject();
    e.chain.clear();
    for (const Transform* t = e.transform->parent(); t; t = t->parent()) e.chain.push_back(t);
    e.shape = MakeShape(e.builtShape, e.builtScale);
    e.shape->setUserPointer(&e);
    if (BodyEntry* b = BodyFor(e)) {
        auto at =
            std::upper_bound(b->members.begin(), b->members.end(), &e, [](auto* x, auto* y) { return x->id < y->id; });
        b->members.insert(at, &e);
        e.body = b;
        TakeOutOfWorld(*b);
        MarkRebuild(*b);
    } else {
        AddStandalone(e);
    }
}

void PhysicsWorld::Impl::Detach(ColliderEntry& e) {
    if (BodyEntry* b = e.body) {
        b->members.erase(std::remove(b->members.begin(), b->members.end(), &e), b->members.end());
        // The compound still names this shape: keep the body out of the world until rebuilt.
        TakeOutOfWorld(*b);
        MarkRebuild(*b);
        e.body = nullptr;
    }
    if (e.object) {
        dynamics.removeCollisionObject(e.object.get());
        e.object.reset();
        WakeBodies();  // whatever rested on it must fall
    }
}

void PhysicsWorld::Impl::AddStandalone(ColliderEntry& e) {
    e.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *e.object;
    o.setCollisionShape(e.shape.get());
    o.setWorldTransform(WorldPose(e));
    o.setUserPointer(&e);
    o.setUserIndex(kColliderObject);
    o.setRestitution(e.bounciness);
    o.setFriction(e.friction);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    if (e.trigger) {
        dynamics.addCollisionObject(&o, kTriggerGroup, 0);
    } else {
        dynamics.addCollisionObject(&o, kStaticGroup, kDynamicGroup);
    }
    // Statics are never simulated; they move only when their transform does.
    o.forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::Impl::TakeOutOfWorld(BodyEntry& b) {
    if (!b.inWorld) return;
    dynamics.removeRigidBody(b.body.get());
    b.inWorld = false;
}

BodyEntry::Params PhysicsWorld::Impl::ParamsOf(const Rigidbody& rb) {
    return {std::max(rb.mass, kMinMass), rb.isKinematic, rb.useGravity, rb.freezeRotation, rb.collisionDetectionMode};
}

// A body of one collider centred on its origin simulates that collider's own shape, which
// keeps it convex for Bullet's continuous detection; any other body is a compound.
btCollisionShape* PhysicsWorld::Impl::BuildShape(BodyEntry& b) {
    for (ColliderEntry* m : b.members) m->localPose = LocalPose(*m, b);
    b.compound.reset();
    if (b.members.size() == 1 && b.members.front()->localPose == btTransform::getIdentity())
        return b.members.front()->shape.get();
    b.compound = std::make_unique<btCompoundShape>();
    for (ColliderEntry* m : b.members) b.compound->addChildShape(m->localPose, m->shape.get());
    return b.compound.get();
}

btVector3 PhysicsWorld::Impl::Inertia(const BodyEntry& b, btCollisionShape& shape, float mass) {
    btVector3 inertia(0, 0, 0);
    if (mass <= 0 || b.members.empty()) return inertia;
    if (b.members.size() == 1) {
        // The collider's own inertia, moved from its centre to the body's origin.
        const ColliderEntry& m = *b.members.front();
        m.shape->calculateLocalInertia(mass, inertia);
        btVector3 d = m.localPose.getOrigin();
        for (int axis = 0; axis < 3; ++axis) inertia[axis] += mass * (d.length2() - d[axis] * d[axis]);
        return inertia;
    }
    shape.calculateLocalInertia(mass, inertia);  // a box around the compound: near enough
    return inertia;
}

void PhysicsWorld::Impl::Rebuild(BodyEntry& b) {
    TakeOutOfWorld(b);
    b.body.reset();
    btCollisionShape* shape = BuildShape(b);
    Rigidbody& rb = *b.rb;
    b.applied = ParamsOf(rb);
    float mass = b.applied.kinematic ? 0.0f : b.applied.mass;
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, Inertia(b, *shape, mass));
    // A body's surface is its first collider's.
    info.m_restitution = b.members.empty() ? 0.0f : b.members.front()->bounciness;
    info.m_friction = b.members.empty() ? 0.6f : b.members.front()->friction;
    b.body = std::make_unique<btRigidBody>(info);
    Configure(b);
    b.syncedVelocity = rb.velocity;
    b.syncedAngularVelocity = rb.angularVelocity;
    b.writtenPosition = b.transform->position();
    b.writtenRotation = b.transform->rotation();
    if (b.applied.kinematic) {
        dynamics.addRigidBody(b.body.get(), kKinematicGroup, kDynamicGroup);
    } else {
        dynamics.addRigidBody(b.body.get(), kDynamicGroup, kDynamicMask);
    }
    b.inWorld = true;
    b.needsRebuild = false;
}

// Pose, flags and motion of a freshly made body, from its Rigidbody's fields.
void PhysicsWorld::Impl::Configure(BodyEntry& b) const {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    btTransform pose = BodyPose(b);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.setUserPointer(&b);
    body.setUserIndex(kBodyObject);
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (b.applied.kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setLinearVelocity(Bt(rb.velocity));
        body.setAngularVelocity(Bt(rb.angularVelocity));
    }
    if (b.applied.freezeRotation) body.setAngularFactor(0);
    if (b.applied.detection == CollisionDetectionMode::Continuous) SetupContinuous(b);
    ApplyGravity(b);
}

// A sphere inside the body is swept along each step's motion and the body is stopped where
// it would first touch something, so the contact is made on the next step. Bullet does this
// itself for convex bodies; SweepCompound does it for the others.
void PhysicsWorld::Impl::SetupContinuous(BodyEntry& b) {
    if (b.members.empty()) return;
    btVector3 lo, hi;
    b.body->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = (hi - lo) * 0.5f;
    float smallest = std::max(kMinExtent, half[half.minAxis()]);
    b.body->setCcdSweptSphereRadius(0.8f * smallest);
    b.body->setCcdMotionThreshold(0.5f * smallest);
}

void PhysicsWorld::Impl::SweepCompound(BodyEntry& b, const btVector3& from) {
    btRigidBody& body = *b.body;
    btTransform pose = body.getWorldTransform();
    btVector3 to = pose.getOrigin();
    btScalar threshold = body.getCcdMotionThreshold();
    if (threshold <= 0 || (to - from).length2() <= threshold * threshold) return;
    btSphereShape probe(body.getCcdSweptSphereRadius());
    BodySweepCollector collector(body, filter, *broadphase.getOverlappingPairCache(), from, to);
    dynamics.convexSweepTest(&probe, btTransform(pose.getRotation(), from), pose, collector);
    if (!collector.hasHit()) return;
    pose.setOrigin(from.lerp(to, collector.m_closestHitFraction));
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    dynamics.updateSingleAabb(&body);
}

void PhysicsWorld::Impl::ApplyGravity(BodyEntry& b) const {
    bool falls = b.applied.gravity && !b.applied.kinematic;
    b.body->setGravity(falls ? Bt(owner.gravity) : btVector3(0, 0, 0));
}

void PhysicsWorld::Impl::WakeBodies() {
    for (auto& [id, b] : bodies)
        if (b->inWorld && !b->applied.kinematic) b->body->activate(true);
}

void PhysicsWorld::Impl::MarkSubtreePending(GameObject* root) {
    for (Collider* c : root->GetComponentsInChildren<Collider>(true))
        if (ColliderEntry* e = EntryOf(c)) MarkPending(*e);
}

// ---------------------------------------------------------------------------------------
// Synchronisation with the scene.

bool PhysicsWorld::Impl::ChainIntact(const ColliderEntry& e) {
    const Transform* t = e.transform->parent();
    for (const Transform* expected : e.chain) {
        if (t != expected) return false;
        t = t->parent();
    }
    return t == nullptr;
}

bool PhysicsWorld::Impl::FieldsChanged(const ColliderEntry& e) {
    const Collider& c = *e.collider;
    bool trigger = !e.character && c.isTrigger;
    return !(c.shape() == e.builtShape) || trigger != e.trigger || c.bounciness != e.bounciness ||
           c.friction != e.friction;
}

void PhysicsWorld::Impl::UpdatePose(ColliderEntry& e) {
    if (e.object) {
        btTransform pose = WorldPose(e);
        if (pose == e.object->getWorldTransform()) return;
        e.object->setWorldTransform(pose);
        dynamics.updateSingleAabb(e.object.get());
        return;
    }
    BodyEntry* b = e.body;
    if (!b || !b->body) return;
    btTransform local = LocalPose(e, *b);
    if (local == e.localPose) return;
    e.localPose = local;
    if (!b->compound) {  // moved off the body's origin: it needs a compound now
        TakeOutOfWorld(*b);
        MarkRebuild(*b);
        return;
    }
    auto index = std::find(b->members.begin(), b->members.end(), &e) - b->members.begin();
    if (index >= b->compound->getNumChildShapes()) return;  // rebuilt before the next use
    b->compound->updateChildTransform(static_cast<int>(index), local, true);
    if (b->inWorld) dynamics.updateSingleAabb(b->body.get());
}

void PhysicsWorld::Impl::UpdateBodyPose(BodyEntry& b) {
    if (!b.inWorld || b.needsRebuild) return;
    Vector3 p = b.transform->position();
    Quaternion q = b.transform->rotation();
    if (Same(p, b.writtenPosition) && Same(q, b.writtenRotation)) return;  // its own write-back
    b.writtenPosition = p;
    b.writtenRotation = q;
    btTransform pose(Bt(q), Bt(p));
    btRigidBody& body = *b.body;
    body.setWorldTransform(pose);
    // A kinematic body keeps its last pose as the interpolation start, so Bullet derives the
    // velocity it pushes others with; a moved dynamic body is teleported.
    if (!b.applied.kinematic) {
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
    }
    dynamics.updateSingleAabb(&body);
}

void PhysicsWorld::Impl::SyncChanged() {
    ResolvePending();
    for (Transform* t : world.TakeChangedTransforms()) {
        auto it = links.find(t);
        if (it == links.end()) continue;
        for (ColliderEntry* e : it->second.colliders) {
            if (e->pending) continue;
            if (!ChainIntact(*e) || !Same(e->transform->lossyScale(), e->builtScale)) {
                MarkPending(*e);
            } else {
                UpdatePose(*e);
            }
        }
        if (BodyEntry* b = it->second.body) UpdateBodyPose(*b);
    }
    ResolvePending();
}

void PhysicsWorld::Impl::SyncFull() {
    SyncChanged();
    for (auto& [id, e] : colliders)
        if (!e->pending && FieldsChanged(*e)) MarkPending(*e);
    for (auto& [id, b] : bodies)
        if (!b->needsRebuild && !(ParamsOf(*b->rb) == b->applied)) MarkRebuild(*b);
    if (!Same(appliedGravity, owner.gravity)) {
        appliedGravity = owner.gravity;
        for (auto& [id, b] : bodies)
            if (b->body) ApplyGravity(*b);
    }
    ResolvePending();
}

// ---------------------------------------------------------------------------------------
// Stepping.

// Bullet's continuous detection already slows a fast body in the step before its contact is
// made, so the speed it came in with is the faster of the last two steps'.
void PhysicsWorld::Impl::SetPreStepVelocity(BodyEntry& b, const Vector3& v) {
    b.approachVelocity = v.sqrMagnitude() >= b.preStepVelocity.sqrMagnitude() ? v : b.preStepVelocity;
    b.preStepVelocity = v;
}

void PhysicsWorld::Impl::PreStep(BodyEntry& b, float dt) const {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    Rigidbody::Pending linear = std::exchange(rb.pendingLinear_, {});
    Rigidbody::Pending angular = std::exchange(rb.pendingAngular_, {});
    if (b.applied.kinematic) {
        SetPreStepVelocity(b, FromBt(body.getLinearVelocity()));
        return;
    }
    if (!Same(rb.velocity, b.syncedVelocity)) {
        body.setLinearVelocity(Bt(rb.velocity));
        body.activate(true);
    }
    if (!Same(rb.angularVelocity, b.syncedAngularVelocity)) {
        body.setAngularVelocity(Bt(rb.angularVelocity));
        body.activate(true);
    }
    float mass = b.applied.mass;
    Vector3 dv = linear.velocityChange + linear.impulse / mass + (linear.force / mass + linear.acceleration) * dt;
    body.updateInertiaTensor();
    btVector3 dw = Bt(angular.velocityChange + angular.acceleration * dt) +
                   body.getInvInertiaTensorWorld() * Bt(angular.impulse + angular.force * dt);
    dw *= body.getAngularFactor();
    if (dv != Vector3::zero() || !dw.fuzzyZero()) {
        body.setLinearVelocity(body.getLinearVelocity() + Bt(dv));
        body.setAngularVelocity(body.getAngularVelocity() + dw);
        body.activate(true);
    }
    // Damping as the familiar engine applies it: a fraction drag x dt of the speed per step.
    body.setLinearVelocity(body.getLinearVelocity() * std::clamp(1.0f - rb.drag * dt, 0.0f, 1.0f));
    body.setAngularVelocity(body.getAngularVelocity() * std::clamp(1.0f - rb.angularDrag * dt, 0.0f, 1.0f));
    LimitSpin(body, rb.maxAngularVelocity);
    SetPreStepVelocity(b, FromBt(body.getLinearVelocity()));
}

void PhysicsWorld::Impl::PostStep(BodyEntry& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    if (!b.applied.kinematic && body.isActive()) {
        const btTransform& pose = body.getWorldTransform();
        b.transform->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        b.writtenPosition = b.transform->position();
        b.writtenRotation = b.transform->rotation();
    }
    if (!b.applied.kinematic) LimitSpin(body, rb.maxAngularVelocity);
    rb.velocity = FromBt(body.getLinearVelocity());
    rb.angularVelocity = FromBt(body.getAngularVelocity());
    b.syncedVelocity = rb.velocity;
    b.syncedAngularVelocity = rb.angularVelocity;
}

std::vector<ContactEvent> PhysicsWorld::Impl::TriggerPass() {
    std::vector<std::pair<PairKey, std::pair<ColliderEntry*, ColliderEntry*>>> found;
    std::vector<ColliderEntry*> hits;
    for (auto& [id, e] : colliders) {
        if (!e->trigger || !e->object) continue;
        hits.clear();
        TriggerCollector collector(layers, *e, hits);
        dynamics.contactTest(e->object.get(), collector);
        for (ColliderEntry* other : hits) {
            PairKey key = PairKey::Of(e->id, other->id);
            found.push_back({key, e->id < other->id ? std::pair{e.get(), other} : std::pair{other, e.get()}});
        }
    }
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    found.erase(
        std::unique(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first == y.first; }),
        found.end());

    std::vector<ContactEvent> events;
    auto exit = [&](std::map<PairKey, TriggerPair>::iterator it) {
        events.push_back({ContactEvent::Kind::TriggerExit, it->first, it->second.a, it->second.b, {}, {}, {}});
        return triggerPairs.erase(it);
    };
    auto it = triggerPairs.begin();
    for (auto& [key, pair] : found) {
        while (it != triggerPairs.end() && it->first < key) it = exit(it);
        if (it != triggerPairs.end() && it->first == key) {
            events.push_back({ContactEvent::Kind::TriggerStay, key, it->second.a, it->second.b, {}, {}, {}});
            ++it;
        } else {
            TriggerPair tp{Ref<Collider>(pair.first->collider), Ref<Collider>(pair.second->collider)};
            triggerPairs.emplace_hint(it, key, tp);
            events.push_back({ContactEvent::Kind::TriggerEnter, key, tp.a, tp.b, {}, {}, {}});
        }
    }
    while (it != triggerPairs.end()) it = exit(it);
    return events;
}

std::vector<ContactEvent> PhysicsWorld::Impl::ContactPass() {
    std::map<PairKey, ContactEvent> now;
    auto velocityOf = [](const ColliderEntry* e) { return e->body ? e->body->approachVelocity : Vector3::zero(); };
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouchDistance) continue;
            ColliderEntry* e0 = LeafOf(m->getBody0(), pt.m_index0);
            ColliderEntry* e1 = LeafOf(m->getBody1(), pt.m_index1);
            if (!e0 || !e1 || e0 == e1 || e0->trigger || e1->trigger) continue;
            bool flip = e0->id > e1->id;
            ColliderEntry* a = flip ? e1 : e0;
            ColliderEntry* b = flip ? e0 : e1;
            PairKey key{a->id, b->id};
            auto [it, added] = now.try_emplace(key);
            ContactEvent& ev = it->second;
            if (added) {
                ev = {ContactEvent::Kind::CollisionEnter,
                      key,
                      Ref<Collider>(a->collider),
                      Ref<Collider>(b->collider),
                      {},
                      velocityOf(a),
                      velocityOf(b)};
            }
            // Bullet's normal points from body 1 towards body 0.
            Vector3 n = FromBt(pt.m_normalWorldOnB);
            Vector3 point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
            ev.contacts.push_back({point, flip ? -n : n, pt.getDistance()});
        }
    }
    std::vector<ContactEvent> events;
    std::set<PairKey> next;
    for (auto& [key, ev] : now) {
        next.insert(key);
        if (!touching.count(key)) events.push_back(std::move(ev));
    }
    touching.swap(next);
    return events;
}

// ---------------------------------------------------------------------------------------
// Events.

std::vector<ContactEvent> PhysicsWorld::Impl::EndPairs(uint64_t id) {
    std::vector<ContactEvent> exits;
    for (auto it = triggerPairs.begin(); it != triggerPairs.end();) {
        if (it->first.a == id || it->first.b == id) {
            exits.push_back({ContactEvent::Kind::TriggerExit, it->first, it->second.a, it->second.b, {}, {}, {}});
            it = triggerPairs.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = touching.begin(); it != touching.end();) {
        it = (it->a == id || it->b == id) ? touching.erase(it) : std::next(it);
    }
    return exits;
}

void PhysicsWorld::Impl::DeliverOrDefer(std::vector<ContactEvent> events) {
    if (events.empty()) return;
    if (!world.inFrame()) {
        std::move(events.begin(), events.end(), std::back_inserter(deferred));
        return;
    }
    for (const ContactEvent& ev : events) Deliver(ev);
}

void PhysicsWorld::Impl::Deliver(const ContactEvent& ev) {
    Collider* a = ev.a.get();
    Collider* b = ev.b.get();
    if (!a || !b) return;
    using Kind = ContactEvent::Kind;
    switch (ev.kind) {
        case Kind::TriggerExit:
            SendTrigger(ev.kind, *a, *b);
            SendTrigger(ev.kind, *b, *a);
            break;
        case Kind::TriggerEnter:
        case Kind::TriggerStay:
            // An earlier handler may have ended the pair (and told both sides so).
            if (!triggerPairs.count(ev.key)) return;
            SendTrigger(ev.kind, *a, *b);
            if (!triggerPairs.count(ev.key)) return;
            SendTrigger(ev.kind, *b, *a);
            break;
        case Kind::CollisionEnter:
            if (!Registered(a) || !Registered(b)) return;
            SendCollision(ev, true);
            if (!Registered(a) || !Registered(b)) return;
            SendCollision(ev, false);
            break;
    }
}

namespace {
// The collider's own object, then the body it belongs to when that is another object.
std::vector<GameObject*> Receivers(const Collider& c) {
    std::vector<GameObject*> out{c.gameObject()};
    if (GameObject* owner = BodyOwner::Find(c.gameObject()); owner && owner != c.gameObject()) out.push_back(owner);
    return out;
}

bool CanReceive(const GameObject* o) { return o->activeInHierarchy() && !o->destroyQueued(); }
}  // namespace

void PhysicsWorld::Impl::SendTrigger(ContactEvent::Kind kind, Collider& self, Collider& other) const {
    for (GameObject* receiver : Receivers(self)) {
        for (Behaviour* behaviour : receiver->GetComponents<Behaviour>()) {
            if (!CanReceive(receiver)) break;
            switch (kind) {
                case ContactEvent::Kind::TriggerEnter: behaviour->OnTriggerEnter(other); break;
                case ContactEvent::Kind::TriggerStay: behaviour->OnTriggerStay(other); break;
                case ContactEvent::Kind::TriggerExit: behaviour->OnTriggerExit(other); break;
                case ContactEvent::Kind::CollisionEnter: break;
            }
        }
    }
}

void PhysicsWorld::Impl::SendCollision(const ContactEvent& ev, bool toA) const {
    Collider* self = toA ? ev.a.get() : ev.b.get();
    Collider* other = toA ? ev.b.get() : ev.a.get();
    if (!self || !other) return;
    Collision collision;
    collision.collider = other;
    collision.gameObject = other->gameObject();
    collision.transform = other->transform();
    collision.rigidbody = other->attachedRigidbody();
    collision.relativeVelocity = toA ? ev.velocityB - ev.velocityA : ev.velocityA - ev.velocityB;
    for (const ContactSample& s : ev.contacts)
        collision.contacts.push_back({s.point, toA ? s.normalTowardsA : -s.normalTowardsA, s.separation, self, other});
    for (GameObject* receiver : Receivers(*self)) {
        for (Behaviour* behaviour : receiver->GetComponents<Behaviour>()) {
            if (!CanReceive(receiver)) break;
            behaviour->OnCollisionEnter(collision);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Queries.

std::vector<Collider*> PhysicsWorld::Impl::Overlap(btCollisionShape& shape, const btTransform& pose, uint32_t mask,
                                                   bool triggers) {
    SyncChanged();
    queryObject.setCollisionShape(&shape);
    queryObject.setWorldTransform(pose);
    std::vector<ColliderEntry*> hits;
    QueryCollector collector(&queryObject, hits, mask, triggers);
    dynamics.contactTest(&queryObject, collector);
    return InCreationOrder(std::move(hits));
}

std::vector<Collider*> PhysicsWorld::Impl::OverlapSphere(const btVector3& centre, float radius, uint32_t mask,
                                                         bool triggers) {
    SyncChanged();
    std::vector<ColliderEntry*> hits;
    SphereQueryCollector collector(centre, radius, mask, triggers, hits);
    btVector3 reach(radius, radius, radius);
    broadphase.aabbTest(centre - reach, centre + reach, collector);
    return InCreationOrder(std::move(hits));
}

std::vector<Collider*> PhysicsWorld::Impl::InCreationOrder(std::vector<ColliderEntry*> hits) {
    std::sort(hits.begin(), hits.end(), [](auto* x, auto* y) { return x->id < y->id; });
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    std::vector<Collider*> out;
    out.reserve(hits.size());
    for (ColliderEntry* e : hits) out.push_back(e->collider);
    return out;
}

// ---------------------------------------------------------------------------------------
// PhysicsWorld.

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world, *this)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) {
    Impl& m = *impl_;
    m.SyncFull();
    std::vector<std::pair<BodyEntry*, btVector3>> sweeps;  // compounds Bullet does not sweep
    for (auto& [id, b] : m.bodies) {
        if (!b->inWorld) continue;
        m.PreStep(*b, dt);
        if (b->compound && b->applied.detection == CollisionDetectionMode::Continuous && !b->applied.kinematic)
            sweeps.emplace_back(b.get(), b->body->getWorldTransform().getOrigin());
    }
    m.dynamics.stepSimulation(dt, 0, dt);
    for (auto& [b, from] : sweeps) m.SweepCompound(*b, from);
    for (auto& [id, b] : m.bodies)
        if (b->inWorld) m.PostStep(*b);
    m.dynamics.updateAabbs();  // boxes of moved bodies as the step left them, for what follows
    m.SyncChanged();           // triggers riding on bodies follow them
    std::vector<ContactEvent> events;
    events.swap(m.deferred);
    std::vector<ContactEvent> triggers = m.TriggerPass();
    std::vector<ContactEvent> contacts = m.ContactPass();
    std::move(triggers.begin(), triggers.end(), std::back_inserter(events));
    std::move(contacts.begin(), contacts.end(), std::back_inserter(events));
    for (const ContactEvent& ev : events) m.Deliver(ev);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    Impl& m = *impl_;
    return m.OverlapSphere(Bt(center), std::max(radius, 0.0f), layerMask, m.Triggers(triggers));
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& orientation, uint32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    Impl& m = *impl_;
    std::unique_ptr<btBoxShape> box = MakeBox(Abs(halfExtents), 0.001f);
    return m.Overlap(*box, btTransform(Bt(orientation.normalized()), Bt(center)), layerMask, m.Triggers(triggers));
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
    Impl& m = *impl_;
    Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance > 0)) return false;
    float length = std::min(maxDistance, kFarRay);
    m.SyncChanged();
    btVector3 from = Bt(origin);
    btVector3 to = Bt(origin + dir * length);
    RayCollector<QueryRayFilter> collector(QueryRayFilter{from, layerMask, m.Triggers(triggers)});
    m.dynamics.rayTest(from, to, collector);
    if (!collector.best) return false;
    Collider* c = collector.best->collider;
    hit.distance = collector.m_closestHitFraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(collector.normal.normalized());
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    hit.transform = c->transform();
    return true;
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    Impl& m = *impl_;
    int a = std::clamp(layer1, 0, 31), b = std::clamp(layer2, 0, 31);
    if (ignore) {
        m.layers.collidesWith[a] &= ~LayerBit(b);
        m.layers.collidesWith[b] &= ~LayerBit(a);
    } else {
        m.layers.collidesWith[a] |= LayerBit(b);
        m.layers.collidesWith[b] |= LayerBit(a);
    }
    // Pairs the broadphase already holds are not asked again: drop the ones now ignored.
    btOverlappingPairCache* pairs = m.broadphase.getOverlappingPairCache();
    std::vector<std::pair<btBroadphaseProxy*, btBroadphaseProxy*>> dropped;
    const btBroadphasePairArray& all = pairs->getOverlappingPairArray();
    for (int i = 0; i < all.size(); ++i)
        if (!m.filter.needBroadphaseCollision(all[i].m_pProxy0, all[i].m_pProxy1))
            dropped.emplace_back(all[i].m_pProxy0, all[i].m_pProxy1);
    for (auto& [p0, p1] : dropped) pairs->removeOverlappingPair(p0, p1, &m.dispatcher);
    m.WakeBodies();  // a body resting on what it now ignores must fall
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    return !impl_->LayersCollide(layer1, layer2);
}

void PhysicsWorld::SyncTransforms() { impl_->SyncFull(); }

void PhysicsWorld::SyncChangedTransforms() { impl_->SyncChanged(); }

int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }

int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }

int PhysicsWorld::collisionObjectCount() const { return impl_->dynamics.getNumCollisionObjects(); }

void PhysicsWorld::Register(Collider* collider) {
    Impl& m = *impl_;
    if (m.colliderOf.count(collider)) return;
    auto e = std::make_unique<ColliderEntry>();
    e->collider = collider;
    e->character = dynamic_cast<CharacterController*>(collider);
    e->transform = collider->transform();
    e->id = collider->instanceId();
    m.links[e->transform].colliders.push_back(e.get());
    m.MarkPending(*e);
    ColliderEntry* raw = e.get();
    m.colliderOf[collider] = raw;
    m.colliders[raw->id] = std::move(e);
    // A character is a body: colliders below it now belong to it.
    if (raw->character) m.MarkSubtreePending(collider->gameObject());
}

void PhysicsWorld::Unregister(Collider* collider) {
    Impl& m = *impl_;
    ColliderEntry* e = m.EntryOf(collider);
    if (!e) return;
    m.Detach(*e);
    if (e->pending)
        m.pendingColliders.erase(std::remove(m.pendingColliders.begin(), m.pendingColliders.end(), e),
                                 m.pendingColliders.end());
    auto link = m.links.find(e->transform);
    if (link != m.links.end()) {
        auto& list = link->second.colliders;
        list.erase(std::remove(list.begin(), list.end(), e), list.end());
        if (list.empty() && !link->second.body) m.links.erase(link);
    }
    std::vector<ContactEvent> exits = m.EndPairs(e->id);
    bool character = e->character != nullptr;
    m.colliderOf.erase(collider);
    m.colliders.erase(e->id);
    if (character) m.MarkSubtreePending(collider->gameObject());
    m.DeliverOrDefer(std::move(exits));
}

void PhysicsWorld::Register(Rigidbody* body) {
    Impl& m = *impl_;
    if (m.bodyOf.count(body)) return;
    auto b = std::make_unique<BodyEntry>();
    b->rb = body;
    b->transform = body->transform();
    b->id = body->instanceId();
    m.links[b->transform].body = b.get();
    BodyEntry* raw = b.get();
    m.bodyOf[body] = raw;
    m.bodies[raw->id] = std::move(b);
    m.MarkRebuild(*raw);
    m.MarkSubtreePending(body->gameObject());
}

void PhysicsWorld::Unregister(Rigidbody* body) {
    Impl& m = *impl_;
    auto found = m.bodyOf.find(body);
    if (found == m.bodyOf.end()) return;
    BodyEntry* b = found->second;
    m.TakeOutOfWorld(*b);
    for (ColliderEntry* member : b->members) {
        member->body = nullptr;
        m.MarkPending(*member);
    }
    b->members.clear();
    m.pendingBodies.erase(std::remove(m.pendingBodies.begin(), m.pendingBodies.end(), b), m.pendingBodies.end());
    auto link = m.links.find(b->transform);
    if (link != m.links.end()) {
        link->second.body = nullptr;
        if (link->second.colliders.empty()) m.links.erase(link);
    }
    m.bodyOf.erase(found);
    m.bodies.erase(b->id);
    m.MarkSubtreePending(body->gameObject());
}

// ---------------------------------------------------------------------------------------
// Character mover support.

bool PhysicsWorld::SweepCharacter(const CharacterController& controller, const Vector3& from, const Vector3& motion,
                                  CharacterSweepHit& hit) {
    Impl& m = *impl_;
    ColliderEntry* e = m.EntryOf(&controller);
    float length = motion.magnitude();
    if (!e || !e->shape || length <= 0) return false;
    btTransform start(btQuaternion::getIdentity(), Bt(from));
    btTransform end(btQuaternion::getIdentity(), Bt(from + motion));
    SweepCollector collector(CharacterFilter{m.layers, *e}, Bt(motion / length));
    m.dynamics.convexSweepTest(static_cast<const btConvexShape*>(e->shape.get()), start, end, collector);
    if (!collector.best) return false;
    hit.distance = collector.m_closestHitFraction * length;
    hit.point = FromBt(collector.point);
    hit.normal = FromBt(collector.normal.normalized());
    hit.collider = collector.best->collider;
    return true;
}

bool PhysicsWorld::RaycastCharacter(const CharacterController& controller, const Vector3& origin,
                                    const Vector3& direction, float maxDistance, CharacterSweepHit& hit) {
    Impl& m = *impl_;
    ColliderEntry* e = m.EntryOf(&controller);
    Vector3 dir = direction.normalized();
    if (!e || dir == Vector3::zero() || !(maxDistance > 0)) return false;
    btVector3 from = Bt(origin);
    btVector3 to = Bt(origin + dir * maxDistance);
    RayCollector<CharacterFilter> collector(CharacterFilter{m.layers, *e});
    m.dynamics.rayTest(from, to, collector);
    if (!collector.best) return false;
    hit.distance = collector.m_closestHitFraction * maxDistance;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(collector.normal.normalized());
    hit.collider = collector.best->collider;
    return true;
}

Vector3 PhysicsWorld::Depenetrate(const CharacterController& controller, const Vector3& at) {
    Impl& m = *impl_;
    ColliderEntry* e = m.EntryOf(&controller);
    if (!e || !e->shape) return Vector3::zero();
    btCollisionObject probe;
    probe.setCollisionShape(e->shape.get());
    btVector3 total(0, 0, 0);
    for (int iteration = 0; iteration < 4; ++iteration) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(at) + total));
        std::vector<ColliderEntry*> unused;
        PenetrationCollector collector(&probe, unused, CharacterFilter{m.layers, *e});
        m.dynamics.contactTest(&probe, collector);
        if (collector.pushes.empty()) break;
        for (auto& [entry, push] : collector.pushes) total += push;
    }
    return FromBt(total);
}

void PhysicsWorld::CharacterMoved(const CharacterController& controller) {
    if (ColliderEntry* e = impl_->EntryOf(&controller); e && !e->pending) impl_->UpdatePose(*e);
}
