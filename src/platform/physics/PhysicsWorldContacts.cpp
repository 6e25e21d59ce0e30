// PhysicsWorld: finding trigger overlaps and new contacts after a step, and delivering their
// events to the behaviours.
#include "platform/physics/PhysicsWorldImpl.h"

#include "platform/core/Behaviour.h"
#include "platform/physics/BodyOwner.h"
#include "platform/physics/Collision.h"

#include <bit>

namespace {

struct TriggerCollector : OverlapCollector {
    const LayerTable& layers;
    const ColliderEntry& trigger;
    TriggerCollector(const LayerTable& l, const ColliderEntry& t, std::vector<ColliderEntry*>& out)
        : OverlapCollector(t.object.get(), out), layers(l), trigger(t) {}
    bool Accept(const ColliderEntry& e) const override {
        // Unlike CharacterFilter, this lets other triggers through, so two overlapping triggers
        // can each find the other. TriggerPass merges such double finds.
        return &e != &trigger && e.bodyKey != trigger.bodyKey && layers.Collide(LayerOf(e), LayerOf(trigger));
    }
};

// The collider's own object, then the body it belongs to when that is another object.
std::vector<GameObject*> Receivers(const Collider& c) {
    std::vector<GameObject*> out{c.gameObject()};
    if (GameObject* owner = BodyOwner::Find(c.gameObject()); owner && owner != c.gameObject()) out.push_back(owner);
    return out;
}

bool CanReceive(const GameObject* o) { return o->activeInHierarchy() && !o->destroyQueued(); }

bool Measurable(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    // These are the leaf shapes handed to ShapeTouchesSphere; a different type sends the whole
    // object to Bullet.
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

// A sphere trigger measures each candidate's leaf shapes itself instead of running Bullet's
// general narrowphase on the pair: a zombie's sense of the crowd around it was most of the
// trigger pass. Candidates are filtered exactly as the collector filters them, and any shape
// it cannot measure goes to Bullet as before.
struct SphereTriggerProbe : btBroadphaseAabbCallback {
    btCollisionWorld& world;
    btCollisionObject* self;
    TriggerCollector& collector;
    btVector3 centre;
    float radius;
    // The shape is cast to a sphere without a check, so the object must carry a sphere shape.
    // FindTriggerOverlaps tests the type before it builds a probe.
    SphereTriggerProbe(btCollisionWorld& w, btCollisionObject* s, TriggerCollector& c)
        : world(w),
          self(s),
          collector(c),
          centre(s->getWorldTransform().getOrigin()),
          radius(static_cast<const btSphereShape*>(s->getCollisionShape())->getRadius()) {}

    // The leaf is named by its shape, as Bullet's wrappers name it to the collector.
    void Consider(const btCollisionShape& shape, const btTransform& pose) const {
        auto* leaf = static_cast<ColliderEntry*>(shape.getUserPointer());
        if (leaf && collector.Accept(*leaf) && ShapeTouchesSphere(shape, pose, centre, radius))
            collector.found.push_back(leaf);
    }
    // One candidate the collector would hand to the narrowphase.
    void Test(btCollisionObject* other) const {
        const btCollisionShape* shape = other->getCollisionShape();
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            const int n = compound->getNumChildShapes();
            // All children are checked before one is measured. contactPairTest covers the whole
            // object, so falling back halfway would report the leaves already measured a second
            // time.
            for (int i = 0; i < n; ++i) {
                if (!Measurable(*compound->getChildShape(i))) {
                    world.contactPairTest(self, other, collector);
                    return;
                }
            }
            // A child's pose is relative to its compound: with an unrotated body at (10, 0, 0), a
            // child offset by (0, 1, 0) is measured at (10, 1, 0).
            for (int i = 0; i < n; ++i)
                Consider(*compound->getChildShape(i), other->getWorldTransform() * compound->getChildTransform(i));
            return;
        }
        if (!Measurable(*shape)) {
            world.contactPairTest(self, other, collector);
            return;
        }
        Consider(*shape, other->getWorldTransform());
    }
    bool process(const btBroadphaseProxy* proxy) override {
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The broadphase walk can meet the trigger's own proxy, which must not be tested against
        // itself.
        if (other != self && collector.needsCollision(other->getBroadphaseHandle())) Test(other);
        // Returning true keeps the walk going, since each overlap is wanted and not just the
        // first.
        return true;
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Finding pairs.

// Brings the collider's place in the layer lists up to date: called wherever its collision
// object, its body's place in the world or its layer may have changed.
void PhysicsWorld::Impl::Relist(ColliderEntry& e) {
    btCollisionObject* object = ObjectOf(e);
    // Clamping keeps the layer a valid list index. Without an object the layer is fixed at 0, so
    // repeated calls for an unlisted collider compare equal and return early.
    const int layer = object ? std::clamp(LayerOf(e), 0, 31) : 0;
    if (object == e.listedObject && layer == e.listedLayer) return;
    // Removal uses the object and layer recorded at the last listing, because the current ones may
    // already differ. Using the new values would leave the old entry behind.
    if (e.listedObject) byLayer.Remove(e.listedLayer, e.listedObject);
    if (object) byLayer.Add(layer, object);
    e.listedObject = object;
    e.listedLayer = layer;
}

// Whether the kept lists hold what a walk over every collider finds, object by object and
// collider by collider.
bool PhysicsWorld::Impl::LayerListsIntact() const {
    // Counts colliders per object and layer: a body with three colliders on one layer is expected
    // once in that layer's list, with a count of 3.
    std::array<std::map<const btCollisionObject*, int>, LayerObjects::kLayers> walked;
    for (const auto& [id, e] : colliders)
        if (const btCollisionObject* object = ObjectOf(*e)) ++walked[static_cast<size_t>(std::clamp(LayerOf(*e), 0, 31))][object];
    // The mask is rebuilt from the lists and compared at the end. A bit missing from the kept mask
    // would make FindTriggerOverlaps pass over a layer that holds objects.
    uint32_t occupied = 0;
    for (int layer = 0; layer < LayerObjects::kLayers; ++layer) {
        const auto& expected = walked[static_cast<size_t>(layer)];
        const std::vector<btCollisionObject*>& kept = byLayer.Of(layer);
        if (kept.size() != expected.size()) return false;
        for (const btCollisionObject* object : kept) {
            auto it = expected.find(object);
            if (it == expected.end() || byLayer.CollidersOf(layer, object) != it->second) return false;
        }
        if (!kept.empty()) occupied |= LayerBit(layer);
    }
    return occupied == byLayer.occupied();
}

// A trigger whose layers meet only a few colliders (a zombie's sense of the player) is tested
// against each of them; one that meets many asks the broadphase. Both run the same narrowphase,
// so they find the same overlaps. Only the layers that hold something are looked at: a thousand
// triggers a step each walking 32 layers twice was most of this pass.
void PhysicsWorld::Impl::FindTriggerOverlaps(const ColliderEntry& trigger, std::vector<ColliderEntry*>& hits) {
    // The limit counts listed objects, not colliders: 32 candidates are still tested one by one,
    // and 33 go to the broadphase.
    constexpr size_t kDirectLimit = 32;
    btCollisionObject* self = trigger.object.get();
    TriggerCollector collector(layers, trigger, hits);
    const uint32_t meets = layers.collidesWith[std::clamp(LayerOf(trigger), 0, 31)] & byLayer.occupied();
    auto listOf = [&](uint32_t bits) -> const std::vector<btCollisionObject*>& {
        // The lowest set bit is the layer number, so bits must not be zero here; both loops below
        // stop before that.
        return byLayer.Of(std::countr_zero(bits));
    };
    size_t candidates = 0;
    // bits &= bits - 1 clears the lowest set bit, so a mask of binary 10100 visits layer 2, then
    // layer 4, then ends. A body with colliders on two of these layers is in both lists and counts
    // twice; TriggerPass drops any repeated finds.
    for (uint32_t bits = meets; bits != 0; bits &= bits - 1) candidates += listOf(bits).size();
    const bool sphere = self->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    btVector3 lo, hi;
    if (candidates > kDirectLimit) {
        if (sphere) {
            self->getCollisionShape()->getAabb(self->getWorldTransform(), lo, hi);
            SphereTriggerProbe probe(dynamics, self, collector);
            broadphase.aabbTest(lo, hi, probe);  // what contactTest walks
        } else {
            dynamics.contactTest(self, collector);
        }
        return;
    }
    self->getCollisionShape()->getAabb(self->getWorldTransform(), lo, hi);
    for (uint32_t bits = meets; bits != 0; bits &= bits - 1) {
        for (btCollisionObject* other : listOf(bits)) {
            const btBroadphaseProxy* proxy = other->getBroadphaseHandle();
            // An object without a broadphase proxy has no bounds to compare and is skipped. The
            // box test spares distant candidates the costlier shape test.
            if (other == self || !proxy || !TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
            if (!collector.needsCollision(other->getBroadphaseHandle())) continue;
            if (sphere) {
                SphereTriggerProbe(dynamics, self, collector).Test(other);
            } else {
                dynamics.contactPairTest(self, other, collector);
            }
        }
    }
}

// Turns this step's overlaps into Enter, Stay and Exit events by comparing them with triggerPairs.
// That map is already up to date when the events are returned, and Deliver relies on this when it
// asks whether a pair still exists.
std::vector<ContactEvent> PhysicsWorld::Impl::TriggerPass() {
    std::vector<std::pair<PairKey, std::pair<ColliderEntry*, ColliderEntry*>>> found;
    std::vector<ColliderEntry*> hits;
    for (auto& [id, e] : colliders) {
        if (!e->trigger || !e->object) continue;
        hits.clear();
        FindTriggerOverlaps(*e, hits);
        for (ColliderEntry* other : hits) {
            PairKey key = PairKey::Of(e->id, other->id);
            // The entry with the lower id goes first, so triggers 3 and 7 finding each other give
            // the same pair from both sides.
            found.push_back({key, e->id < other->id ? std::pair{e.get(), other} : std::pair{other, e.get()}});
        }
    }
    // Sorting brings repeated pairs together for std::unique and puts them in the order of
    // triggerPairs, which the merge below needs.
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    found.erase(
        std::unique(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first == y.first; }),
        found.end());

    std::vector<ContactEvent> events;
    auto exit = [&](std::map<PairKey, TriggerPair>::iterator it) {
        // The event takes its key and colliders from the map entry, so it must be built before the
        // entry is erased.
        events.push_back({ContactEvent::Kind::TriggerExit, it->first, it->second.a, it->second.b, {}, {}, {}});
        return triggerPairs.erase(it);
    };
    auto it = triggerPairs.begin();
    // Both sequences are walked in key order. With pairs (1,2) and (3,4) kept and (3,4) and (5,6)
    // found, (1,2) exits, (3,4) stays and (5,6) enters. Kept pairs beyond the last one found exit
    // after the loop.
    for (auto& [key, pair] : found) {
        while (it != triggerPairs.end() && it->first < key) it = exit(it);
        if (it != triggerPairs.end() && it->first == key) {
            events.push_back({ContactEvent::Kind::TriggerStay, key, it->second.a, it->second.b, {}, {}, {}});
            ++it;
        } else {
            TriggerPair tp{Ref<Collider>(pair.first->collider), Ref<Collider>(pair.second->collider)};
            // The new key belongs just before `it`, which makes the hint exact. Inserting leaves
            // `it` valid and already past the new pair, so that pair cannot exit in the same pass.
            triggerPairs.emplace_hint(it, key, tp);
            events.push_back({ContactEvent::Kind::TriggerEnter, key, tp.a, tp.b, {}, {}, {}});
        }
    }
    while (it != triggerPairs.end()) it = exit(it);
    return events;
}

// Gathers the touching points of each collider pair from Bullet's manifolds and returns an event
// only for pairs that were not touching at the last pass. Collisions have no Stay or Exit here.
std::vector<ContactEvent> PhysicsWorld::Impl::ContactPass() {
    std::map<PairKey, ContactEvent> now;
    auto velocityOf = [](const ColliderEntry* e) { return e->body ? e->body->approachVelocity : Vector3::zero(); };
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // A manifold can hold points whose surfaces are still apart, so its existence alone
            // does not mean touch.
            if (pt.getDistance() > kTouchDistance) continue;
            // The index picks the leaf within a compound body, so the event names the collider
            // that was met and not just the body.
            ColliderEntry* e0 = LeafOf(m->getBody0(), pt.m_index0);
            ColliderEntry* e1 = LeafOf(m->getBody1(), pt.m_index1);
            if (!e0 || !e1 || e0 == e1 || e0->trigger || e1->trigger) continue;
            bool flip = e0->id > e1->id;
            ColliderEntry* a = flip ? e1 : e0;
            ColliderEntry* b = flip ? e0 : e1;
            PairKey key{a->id, b->id};
            // Points of one pair may be spread over several manifolds. They collect in a single
            // event, whose colliders and velocities are set by the first point.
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
            // The stored normal points towards a, the lower id. If body 0 is collider 9 and body 1
            // is collider 4, Bullet's normal points towards 9, so it is negated to point towards
            // 4.
            ev.contacts.push_back({point, flip ? -n : n, pt.getDistance()});
        }
    }
    std::vector<ContactEvent> events;
    std::set<PairKey> next;
    for (auto& [key, ev] : now) {
        // Pairs already touching are recorded as well, or they would count as new at the next
        // pass.
        next.insert(key);
        if (!touching.count(key)) events.push_back(std::move(ev));
    }
    // Pairs missing from this pass drop out here, so colliders that part and meet again get a
    // fresh CollisionEnter.
    touching.swap(next);
    return events;
}

// ---------------------------------------------------------------------------------------
// Events.

std::vector<ContactEvent> PhysicsWorld::Impl::EndPairs(uint64_t id) {
    // Forgets each pair the collider takes part in. Only trigger pairs give exit events, which the
    // caller must pass on; touching pairs go silently.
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
        // erase returns the following element, so the loop never steps from an erased iterator.
        it = (it->a == id || it->b == id) ? touching.erase(it) : std::next(it);
    }
    return exits;
}

void PhysicsWorld::Impl::DeliverOrDefer(std::vector<ContactEvent> events) {
    if (events.empty()) return;
    // Outside a frame no handler runs. The events are appended to deferred, keeping their order
    // behind those already waiting.
    if (!world.inFrame()) {
        std::move(events.begin(), events.end(), std::back_inserter(deferred));
        return;
    }
    // The vector was taken by value, so handlers that cause further events cannot disturb this
    // loop.
    for (const ContactEvent& ev : events) Deliver(ev);
}

void PhysicsWorld::Impl::Deliver(const ContactEvent& ev) {
    Collider* a = ev.a.get();
    Collider* b = ev.b.get();
    // Either collider may be gone by the time its event is delivered, above all when the event was
    // deferred. The event is then dropped for both sides.
    if (!a || !b) return;
    using Kind = ContactEvent::Kind;
    switch (ev.kind) {
        case Kind::TriggerExit:
            // An exit is not checked against triggerPairs, because its pair was erased when the
            // event was made.
            SendTrigger(ev.kind, *a, *b);
            SendTrigger(ev.kind, *b, *a);
            break;
        case Kind::TriggerEnter:
        case Kind::TriggerStay:
            // An earlier handler may have ended the pair (and told both sides so).
            if (!triggerPairs.count(ev.key)) return;
            SendTrigger(ev.kind, *a, *b);
            // The first side's handler may have ended the pair. Without this second look, the
            // other side could get an Enter or Stay after its Exit.
            if (!triggerPairs.count(ev.key)) return;
            SendTrigger(ev.kind, *b, *a);
            break;
        case Kind::CollisionEnter:
            if (!Registered(a) || !Registered(b)) return;
            SendCollision(ev, true);
            // The first side's handlers may have removed either collider, so registration is
            // checked again before the second side is told.
            if (!Registered(a) || !Registered(b)) return;
            SendCollision(ev, false);
            break;
    }
}

void PhysicsWorld::Impl::SendTrigger(ContactEvent::Kind kind, Collider& self, Collider& other) const {
    for (GameObject* receiver : Receivers(self)) {
        for (Behaviour* behaviour : receiver->GetComponents<Behaviour>()) {
            // Checked before each behaviour, since the previous one may have deactivated the
            // object or queued its destruction. The break ends only this receiver's turn; the
            // body's object is still tried after the collider's own.
            if (!CanReceive(receiver)) break;
            switch (kind) {
                case ContactEvent::Kind::TriggerEnter: behaviour->OnTriggerEnter(other); break;
                case ContactEvent::Kind::TriggerStay: behaviour->OnTriggerStay(other); break;
                case ContactEvent::Kind::TriggerExit: behaviour->OnTriggerExit(other); break;
                // Collisions go through SendCollision; the case is there to complete the switch.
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
    // This is the other collider's velocity as seen from the receiver: if a moves at (5, 0, 0)
    // towards a resting b, a is given (-5, 0, 0) and b is given (5, 0, 0).
    collision.relativeVelocity = toA ? ev.velocityB - ev.velocityA : ev.velocityA - ev.velocityB;
    // Samples store the normal towards a, so it is negated for b. Each side thus sees normals that
    // point towards its own collider.
    for (const ContactSample& s : ev.contacts)
        collision.contacts.push_back({s.point, toA ? s.normalTowardsA : -s.normalTowardsA, s.separation, self, other});
    // The same Collision serves both the collider's object and its body's object, so its contacts
    // name the touching collider even when the body's object receives it.
    for (GameObject* receiver : Receivers(*self)) {
        for (Behaviour* behaviour : receiver->GetComponents<Behaviour>()) {
            if (!CanReceive(receiver)) break;
            behaviour->OnCollisionEnter(collision);
        }
    }
}
