/*
 * Looks up a collider's body afresh on each call, and registers the collider with the physics
 * world while it is enabled.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BodyOwner.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

Rigidbody* Collider::attachedRigidbody() const {
    GameObject* owner = BodyOwner::Find(gameObject());
    // The search stops at the nearest owner: without a Rigidbody there, one higher up is not used.
    return owner ? owner->GetComponent<Rigidbody>() : nullptr;
}

GameObject* Collider::attachedBody() const {
    GameObject* owner = BodyOwner::Find(gameObject());
    return owner ? owner : gameObject();
}

void Collider::OnEnable() { world().system<PhysicsWorld>().Register(this); }

void Collider::OnDisable() {
    if (auto* physics = world().findSystem<PhysicsWorld>()) physics->Unregister(this);
}
