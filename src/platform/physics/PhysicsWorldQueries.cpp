// PhysicsWorld: overlap and ray queries, answered in creation order.
#include "platform/physics/PhysicsWorldImpl.h"

#include "platform/physics/OrientedBox.h"
#include "platform/physics/RaycastHit.h"

namespace {

// Whether a world point lies inside a convex collision shape placed at `pose`.
bool ShapeContains(const btCollisionShape& shape, const btTransform& pose, const btVector3& worldPoint) {
    // The point is brought into the shape's own frame, so a rotated box becomes an axis-aligned
    // test and a capsule's axis lies along one coordinate.
    btVector3 p = pose.invXform(worldPoint);
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            // The margin is included because Bullet keeps a box's half extents reduced by it;
            // without it the outer shell would count as outside.
            btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return std::fabs(p.x()) <= h.x() && std::fabs(p.y()) <= h.y() && std::fabs(p.z()) <= h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: return p.length() <= static_cast<const btSphereShape&>(shape).getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            // Measured from the nearest point of the capsule's axis segment.
            int up = c.getUpAxis();
            btVector3 axis(0, 0, 0);
            // With half height 0.5 and radius 0.3, a point 0.7 up the axis clamps to 0.5, is 0.2
            // away and so inside; at 0.9 it is 0.4 away and outside.
            axis[up] = std::clamp(p[up], -c.getHalfHeight(), c.getHalfHeight());
            return (p - axis).length() <= c.getRadius();
        }
        // A shape of another type contains nothing, so a ray starting inside one is not filtered
        // out.
        default: return false;
    }
}

// Sphere and box queries skip Bullet's general narrowphase (GJK and penetration depth for every
// candidate, where only "overlaps or not" is asked): the broadphase finds the candidates and each
// leaf shape is measured exactly by `touches(shape, pose)`, several times faster for crowds.
template <class Touches>
struct ExactQueryCollector : btBroadphaseAabbCallback {
    Touches touches;
    uint32_t mask;
    bool triggers;
    // Belongs to the caller and must outlive the collector; hits are appended in broadphase order.
    std::vector<ColliderEntry*>& found;
    ExactQueryCollector(Touches t, uint32_t m, bool tr, std::vector<ColliderEntry*>& out)
        : touches(t), mask(m), triggers(tr), found(out) {}

    // The cheap layer and trigger tests come first, so the geometry is measured only for colliders
    // the query could return.
    void Consider(ColliderEntry& e) {
        if ((mask & LayerBit(LayerOf(e))) == 0 || (!triggers && e.trigger)) return;
        if (touches(*e.shape, LeafPose(e))) found.push_back(&e);
    }
    // Called for each proxy whose broadphase box meets the query's box. That box can be larger
    // than the collider, so a candidate proves nothing until Consider has measured it.
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == kColliderObject) {
            Consider(*static_cast<ColliderEntry*>(object->getUserPointer()));
        } else if (object->getUserIndex() == kBodyObject) {
            // A body has one proxy for its whole compound, so each member is checked with its own
            // layer, trigger flag and pose.
            for (ColliderEntry* m : static_cast<const BodyEntry*>(object->getUserPointer())->members) Consider(*m);
        }
        return true;
    }
};

// Whether an oriented box reaches into a collision shape placed at `pose`, measured exactly on
// both shapes' geometry (sharp corners and edges on either side).
bool ShapeTouchesBox(const btCollisionShape& shape, const btTransform& pose, const OrientedBox& box) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            return box.TouchesBox(OrientedBox(pose, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin()));
        case SPHERE_SHAPE_PROXYTYPE:
            return box.TouchesSphere(pose.getOrigin(), static_cast<const btSphereShape&>(shape).getRadius());
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            // End of the capsule's inner segment in its own frame. The caps reach one radius
            // further, which TouchesCapsule gets separately.
            btVector3 end(0, 0, 0);
            end[c.getUpAxis()] = c.getHalfHeight();
            return box.TouchesCapsule(pose(end), pose(-end), c.getRadius());
        }
        default: return false;
    }
}

// What a query ray may hit: a layer in the mask, triggers if asked, and not a collider that
// the ray starts inside.
struct QueryRayFilter {
    btVector3 origin;
    uint32_t mask;
    bool triggers;
    bool Accept(const ColliderEntry& e) const {
        if ((mask & LayerBit(LayerOf(e))) == 0 || (!triggers && e.trigger)) return false;
        // The surface counts as inside, so a ray starting exactly on a collider does not hit that
        // collider either.
        return !ShapeContains(*e.shape, LeafPose(e), origin);
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Queries.

std::vector<Collider*> PhysicsWorld::Impl::OverlapSphere(const btVector3& centre, float radius, uint32_t mask,
                                                         bool triggers) {
    // Has to run before the broadphase is asked, since candidates and leaf poses are read from the
    // Bullet objects, not from the transforms.
    SyncChanged();
    std::vector<ColliderEntry*> hits;
    auto touches = [&](const btCollisionShape& shape, const btTransform& pose) {
        return ShapeTouchesSphere(shape, pose, centre, radius);
    };
    ExactQueryCollector<decltype(touches)> collector(touches, mask, triggers, hits);
    btVector3 reach(radius, radius, radius);
    // The cube around the sphere only gathers candidates: with radius 1, a tiny collider at offset
    // (0.9, 0.9, 0.9) passes here but is about 1.56 away, so `touches` rejects it.
    broadphase.aabbTest(centre - reach, centre + reach, collector);
    return InCreationOrder(std::move(hits));
}

std::vector<Collider*> PhysicsWorld::Impl::InCreationOrder(std::vector<ColliderEntry*> hits) {
    // Tree order depends on how the broadphase is arranged; sorting by id makes the result
    // repeatable and puts duplicates side by side, as std::unique needs.
    std::sort(hits.begin(), hits.end(), [](auto* x, auto* y) { return x->id < y->id; });
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    std::vector<Collider*> out;
    out.reserve(hits.size());
    for (ColliderEntry* e : hits) out.push_back(e->collider);
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    Impl& m = *impl_;
    // A negative radius becomes a point query, which still finds colliders containing the centre.
    // Left negative, it would turn positive again when squared in the sphere tests.
    return m.OverlapSphere(Bt(center), std::max(radius, 0.0f), layerMask, m.Triggers(triggers));
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& orientation, uint32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    Impl& m = *impl_;
    Vector3 half = Abs(halfExtents);
    // Negative extents were mirrored above; zero ones are raised to kMinExtent so a flat box keeps
    // some thickness.
    btVector3 extents(std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), std::max(half.z, kMinExtent));
    OrientedBox box(btTransform(Bt(orientation.normalized()), Bt(center)), extents);
    m.SyncChanged();
    std::vector<ColliderEntry*> hits;
    auto touches = [&](const btCollisionShape& shape, const btTransform& pose) { return ShapeTouchesBox(shape, pose, box); };
    ExactQueryCollector<decltype(touches)> collector(touches, layerMask, m.Triggers(triggers), hits);
    btVector3 lo, hi;
    // The broadphase takes only world-aligned boxes, so it is given the bounds of the turned box,
    // and `touches` sorts out the corners.
    box.Bounds(lo, hi);
    m.broadphase.aabbTest(lo, hi, collector);
    return m.InCreationOrder(std::move(hits));
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
    Impl& m = *impl_;
    Vector3 dir = direction.normalized();
    // Written as a negation so that a NaN distance is refused along with zero and negative ones.
    if (dir == Vector3::zero() || !(maxDistance > 0)) return false;
    // An infinite maxDistance ends up as kFarRay, which keeps the end point finite.
    float length = std::min(maxDistance, kFarRay);
    m.SyncChanged();
    btVector3 from = Bt(origin);
    btVector3 to = Bt(origin + dir * length);
    RayCollector<QueryRayFilter> collector(QueryRayFilter{from, layerMask, m.Triggers(triggers)}, from, to, m.rayMemo);
    m.dynamics.rayTest(from, to, collector);
    // The collector settles the memo before each new candidate; the last candidate has none after
    // it, so it is settled here.
    m.rayMemo.Settle();
    // On a miss `hit` keeps whatever the caller had in it.
    if (!collector.best) return false;
    Collider* c = collector.best->collider;
    // The fraction is relative to the ray actually cast, so it is scaled by the capped length:
    // 0.25 of a 40 m ray is 10 m.
    hit.distance = collector.m_closestHitFraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(collector.normal.normalized());
    hit.collider = c;
    hit.transform = c->transform();
    return true;
}
