// PhysicsWorld: turning colliders and rigid bodies into Bullet objects, keeping them in step
// with their transforms and fields, and the per-body work around each simulation step.
#include "platform/physics/PhysicsWorldImpl.h"

#include "platform/physics/BodyOwner.h"

namespace {

std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int direction) {
    float cylinder = std::max(0.0f, height - 2 * radius);
    switch (direction) {
        case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default: return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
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

void LimitSpin(btRigidBody& body, float limit) {
    btScalar spin = body.getAngularVelocity().length();
    limit = std::max(0.0f, limit);
    if (spin > limit) body.setAngularVelocity(body.getAngularVelocity() * (limit / spin));
}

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

}  // namespace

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
    Relist(e);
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
    Relist(e);
}

void PhysicsWorld::Impl::TakeOutOfWorld(BodyEntry& b) {
    if (!b.inWorld) return;
    dynamics.removeRigidBody(b.body.get());
    b.inWorld = false;
    for (ColliderEntry* m : b.members) Relist(*m);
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
    for (ColliderEntry* m : b.members) Relist(*m);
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
        UpdateLooseAabb(*e.object);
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

// A standalone collider that moves (a walking zombie, the player) keeps a box a little larger
// than itself in the broadphase, so a step of a few centimetres neither rebuilds the tree nor
// looks for new pairs; every query and contact still measures the shapes themselves.
void PhysicsWorld::Impl::UpdateLooseAabb(btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    const btVector3& held = proxy->m_aabbMin;
    const btVector3& heldMax = proxy->m_aabbMax;
    const bool inside = held.x() <= lo.x() && held.y() <= lo.y() && held.z() <= lo.z() && hi.x() <= heldMax.x() &&
                        hi.y() <= heldMax.y() && hi.z() <= heldMax.z();
    if (inside) return;
    const btVector3 slack(kLooseBoxSlack, kLooseBoxSlack, kLooseBoxSlack);
    broadphase.setAabb(proxy, lo - slack, hi + slack, &dispatcher);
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
    const std::vector<Transform*> changed = world.TakeChangedTransforms();
    // The records the sync reads are asked of the memory first, one level of pointers per pass:
    // a crowd's write-back moves a thousand transforms whose records lie all over the heap, and
    // fetched only as the sync reaches each, every one would wait for the memory in turn. (Kept
    // here, not in a helper: a function doing nothing but prefetch counts as free of effects,
    // and the compiler drops its calls.)
    for (Transform* t : changed)
        if (const PhysicsLinks* held = t->physicsLinks()) __builtin_prefetch(held);
    for (Transform* t : changed)
        if (const PhysicsLinks* held = t->physicsLinks()) __builtin_prefetch(held->colliders.data());
    for (Transform* t : changed)
        if (const PhysicsLinks* held = t->physicsLinks())
            for (const ColliderEntry* e : held->colliders) __builtin_prefetch(e);
    for (Transform* t : changed) {
        const PhysicsLinks* held = t->physicsLinks();
        if (!held) continue;
        for (ColliderEntry* e : held->colliders) {
            if (e->pending) continue;
            if (!ChainIntact(*e) || !Same(e->transform->lossyScale(), e->builtScale)) {
                MarkPending(*e);
            } else {
                UpdatePose(*e);
            }
        }
        if (BodyEntry* b = held->body) UpdateBodyPose(*b);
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
