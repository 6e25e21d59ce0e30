/*
 * Gathers forces and torques by mode for the next physics step, and keeps the body registered with
 * PhysicsWorld while it is enabled.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

// Pushes add up within their mode: impulses of 2 and 3 along x wait as 5.
void Rigidbody::Pending::Add(const Vector3& v, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: force += v; break;
        case ForceMode::Acceleration: acceleration += v; break;
        case ForceMode::Impulse: impulse += v; break;
        case ForceMode::VelocityChange: velocityChange += v; break;
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) { pendingLinear_.Add(force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) { pendingAngular_.Add(torque, mode); }

void Rigidbody::OnEnable() { world().system<PhysicsWorld>().Register(this); }

void Rigidbody::OnDisable() {
    // findSystem may give null, and then there is nothing to unregister from.
    if (auto* physics = world().findSystem<PhysicsWorld>()) physics->Unregister(this);
}
