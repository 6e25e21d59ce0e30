// PhysicsWorld: the sweeps, rays and depenetration the character mover asks for.
#include "platform/physics/PhysicsWorldImpl.h"

namespace {

// Solid colliders that can block a character, apart from its own body's.
struct CharacterFilter {
    const LayerTable& layers;
    const ColliderEntry& self;
    bool Accept(const ColliderEntry& e) const {
        // Triggers never block, and comparing bodyKey leaves out the other colliders of the same
        // body as well as the character's own. Depenetration, sweeps and rays share this test, so
        // a collider that stops a sweep can also push the character out.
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
        // Bullet gives overlap as a negative distance. Contacts no deeper than 0.0001 are dropped,
        // so a capsule merely resting on a surface gathers no push and Depenetrate can stop early.
        if (cp.getDistance() >= -1e-4f) return 0;
        // The probe may arrive as either object of the pair, so both the collider and the sign of
        // the normal depend on which side it is.
        bool probeIsA = w0->getCollisionObject() == probe;
        ColliderEntry* e = LeafOf(probeIsA ? w1 : w0);
        if (!e || !Accept(*e)) return 0;
        // Bullet's normal points from B towards A.
        btVector3 push = (probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * -cp.getDistance();
        auto [it, added] = pushes.emplace(e->id, push);
        // One push is kept per collider, the longest. A capsule 0.05 deep in a floor at four
        // points is raised by 0.05, not by 0.2.
        if (!added && push.length2() > it->second.length2()) it->second = push;
        return 0;
    }
};

// The nearest blocking hit of the capsule swept from `from` to `to`. Standalone leaves are
// answered from the memo when the same sweep met them the same way before.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    CharacterFilter filter;
    const btConvexShape& shape;
    btTransform from, to;
    btVector3 direction;
    NarrowphaseMemo& memo;
    ColliderEntry* best = nullptr;
    btVector3 normal, point;
    SweepCollector(CharacterFilter f, const btConvexShape& s, const btTransform& a, const btTransform& b,
                   const btVector3& dir, NarrowphaseMemo& m)
        : filter(f), shape(s), from(a), to(b), direction(dir), memo(m) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Report names no object, so its answers belong to the latest Ask. Settling here closes
        // the previous object's question before a new one is asked.
        memo.Settle();
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // Bodies go to the narrowphase without filter or memo; addSingleResult filters the leaf
        // that was actually hit.
        if (object->getUserIndex() == kBodyObject) return true;
        if (object->getUserIndex() != kColliderObject ||
            !filter.Accept(*static_cast<const ColliderEntry*>(object->getUserPointer())))
            return false;
        // The nearest fraction so far is part of the question, because Bullet reports only hits
        // closer than it.
        const NarrowphaseMemo::Answer* known = memo.Ask(&shape, from, to, *object, m_closestHitFraction, 0);
        if (!known) return true;
        if (known->reported) {
            // Bullet asks through a const method; the collector itself is not const.
            btCollisionWorld::LocalConvexResult r(object, nullptr, known->normal, known->point, known->fraction);
            const_cast<SweepCollector*>(this)->addSingleResult(r, true);
        }
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // This runs before the checks below, so the memo receives the raw hit even when the
        // grazing test then rejects it. Hits with shape info come from a compound's child and are
        // not memoised.
        if (!r.m_localShapeInfo) memo.Report(r.m_hitFraction, r.m_hitNormalLocal, r.m_hitPointLocal);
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

}  // namespace

// ---------------------------------------------------------------------------------------
// Character mover support.

bool PhysicsWorld::SweepCharacter(const CharacterController& controller, const Vector3& from, const Vector3& motion,
                                  CharacterSweepHit& hit) {
    Impl& m = *impl_;
    ColliderEntry* e = m.EntryOf(&controller);
    float length = motion.magnitude();
    // Zero length must be refused before the division by length below. On each false return, hit
    // is left untouched.
    if (!e || !e->shape || length <= 0) return false;
    // Both ends have identity rotation, so the shape is only translated, never turned.
    btTransform start(btQuaternion::getIdentity(), Bt(from));
    btTransform end(btQuaternion::getIdentity(), Bt(from + motion));
    const auto& shape = static_cast<const btConvexShape&>(*e->shape);
    SweepCollector collector(CharacterFilter{m.layers, *e}, shape, start, end, Bt(motion / length), m.sweepMemo);
    m.dynamics.convexSweepTest(&shape, start, end, collector);
    // No further needsCollision call follows the last object, so its answer is settled here.
    m.sweepMemo.Settle();
    if (!collector.best) return false;
    // The fraction covers the whole motion: 0.25 of a motion 2 long is a distance of 0.5.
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
    // Written as a negated comparison so that a NaN distance is refused too.
    if (!e || dir == Vector3::zero() || !(maxDistance > 0)) return false;
    btVector3 from = Bt(origin);
    btVector3 to = Bt(origin + dir * maxDistance);
    RayCollector<CharacterFilter> collector(CharacterFilter{m.layers, *e}, from, to, m.rayMemo);
    m.dynamics.rayTest(from, to, collector);
    m.rayMemo.Settle();
    if (!collector.best) return false;
    hit.distance = collector.m_closestHitFraction * maxDistance;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(collector.normal.normalized());
    hit.collider = collector.best->collider;
    return true;
}

// Returns the displacement that frees the capsule placed at `at`; the caller has to apply it.
// After at most four rounds some overlap may remain.
Vector3 PhysicsWorld::Depenetrate(const CharacterController& controller, const Vector3& at) {
    Impl& m = *impl_;
    ColliderEntry* e = m.EntryOf(&controller);
    if (!e || !e->shape) return Vector3::zero();
    btCollisionObject probe;
    probe.setCollisionShape(e->shape.get());
    btVector3 total(0, 0, 0);
    for (int iteration = 0; iteration < 4; ++iteration) {
        // Each round measures from the position corrected so far, since leaving one collider can
        // press the capsule into another.
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(at) + total));
        std::vector<ColliderEntry*> unused;
        PenetrationCollector collector(&probe, unused, CharacterFilter{m.layers, *e});
        m.dynamics.contactTest(&probe, collector);
        if (collector.pushes.empty()) break;
        // Pushes of different colliders add up: 0.05 up from a floor and 0.02 sideways from a wall
        // move the probe by both at once. The next round measures what is left.
        for (auto& [entry, push] : collector.pushes) total += push;
    }
    return FromBt(total);
}

void PhysicsWorld::CharacterMoved(const CharacterController& controller) {
    if (ColliderEntry* e = impl_->EntryOf(&controller); e && !e->pending) impl_->UpdatePose(*e);
}
