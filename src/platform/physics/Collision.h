#pragma once
// What OnCollisionEnter receives: the other side of a contact that began in the last physics
// step. Pointers are valid for the duration of the call.
#include "platform/util/Vector3.h"

#include <vector>

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;                     // world position of the contact
    Vector3 normal;                    // unit, from the other surface towards this collider
    float separation = 0;              // distance between the surfaces, negative when they overlap
    Collider* thisCollider = nullptr;  // the receiver's collider
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;    // the other collider's transform
    Rigidbody* rigidbody = nullptr;    // the other collider's Rigidbody, nullptr for a static one
    Vector3 relativeVelocity;          // the other body's velocity minus this one's, before the step, units/s
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};
