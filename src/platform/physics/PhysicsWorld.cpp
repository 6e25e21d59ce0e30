#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/PhysicsWorldImpl.h"

// The public face of the physics world and the fixed step. The rest of it lives in
// PhysicsWorldBodies.cpp (building and syncing bodies), PhysicsWorldContacts.cpp (trigger
// and collision events), PhysicsWorldQueries.cpp and PhysicsWorldCharacter.cpp.

namespace {

// Surfaces meet with the average of their bounciness and of their friction.
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getRestitution() + b->getRestitution());
}
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getFriction() + b->getFriction());
}

// Bullet combines two bodies' friction and restitution through process-wide callbacks. Every
// world wants the same pair, so they are set once, as the engine loads, before any thread can
// make a world: worlds made on the forecast's threads each setting them again would race.
const bool kCombineCallbacksSet = [] {
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    return true;
}();

}  // namespace

// ---------------------------------------------------------------------------------------
// Impl: construction, layers, lookups, poses.

PhysicsWorld::Impl::Impl(World& w, PhysicsWorld& o) : world(w), owner(o) {
    filter.impl = this;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    dynamics.setGravity(btVector3(0, 0, 0));  // each body carries its own
    dynamics.setForceUpdateAllAabbs(false);   // statics are updated when they move
    // New pairs are looked for once, at the step, instead of on every broadphase box a moving
    // zombie leaves; only the step uses pairs, and queries walk the boxes themselves.
    broadphase.m_deferedcollide = true;
    appliedGravity = owner.gravity;
}

PhysicsWorld::Impl::~Impl() {
    // A world that goes before its objects leaves none of them pointing at its records.
    for (auto& [t, held] : links) t->SetPhysicsLinks(nullptr);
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
        return static_cast<const BodyEntry*>(object->getUserPointer())->rb->gameObject()->layer();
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

void PhysicsWorld::LayerChanged(GameObject& object) {
    if (PhysicsLinks* held = object.transform()->physicsLinks())
        for (ColliderEntry* e : held->colliders) impl_->Relist(*e);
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

bool PhysicsWorld::layerListsIntact() const { return impl_->LayerListsIntact(); }

void PhysicsWorld::Register(Collider* collider) {
    Impl& m = *impl_;
    if (m.colliderOf.count(collider)) return;
    auto e = std::make_unique<ColliderEntry>();
    e->collider = collider;
    e->character = dynamic_cast<CharacterController*>(collider);
    e->transform = collider->transform();
    e->id = collider->instanceId();
    PhysicsLinks& held = m.links[e->transform];
    held.colliders.push_back(e.get());
    e->transform->SetPhysicsLinks(&held);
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
    if (PhysicsLinks* held = e->transform->physicsLinks()) {
        auto& list = held->colliders;
        list.erase(std::remove(list.begin(), list.end(), e), list.end());
        if (list.empty() && !held->body) {
            e->transform->SetPhysicsLinks(nullptr);
            m.links.erase(e->transform);
        }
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
    PhysicsLinks& held = m.links[b->transform];
    held.body = b.get();
    b->transform->SetPhysicsLinks(&held);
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
    if (PhysicsLinks* held = b->transform->physicsLinks()) {
        held->body = nullptr;
        if (held->colliders.empty()) {
            b->transform->SetPhysicsLinks(nullptr);
            m.links.erase(b->transform);
        }
    }
    m.bodyOf.erase(found);
    m.bodies.erase(b->id);
    m.MarkSubtreePending(body->gameObject());
}
