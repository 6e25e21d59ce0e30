/*
 * Finds the hit's body through its collider; a hit without one gives nullptr.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
