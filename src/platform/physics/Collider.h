#pragma once
// Base of every collision shape. A collider belongs to a body: the nearest object at or above
// its own that has a Rigidbody, a CharacterController or another body owner (BodyOwner.h).
//  - Under a Rigidbody, the solid colliders of the body form one compound shape that the
//    body simulates.
//  - Anywhere else a collider is a static obstacle that follows its transform: objects moved
//    by hand or by navigation agents stay solid where they are.
//  - A trigger never blocks; it reports the colliders that overlap it (PhysicsWorld.h).
// The shape exists while the component is enabled on an active object. Field changes take
// effect at the next physics step, or at once through Physics::SyncTransforms.
#include "platform/core/Component.h"
#include "platform/util/Vector3.h"

class GameObject;
class Rigidbody;

// The shape a collider describes, in its object's local frame before scaling.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 size;       // box edge lengths
    float radius = 0;   // sphere and capsule
    float height = 0;   // capsule, end to end
    int direction = 1;  // capsule axis: 0 x, 1 y, 2 z

    bool operator==(const ColliderShape& o) const {
        return kind == o.kind && size == o.size && radius == o.radius && height == o.height && direction == o.direction;
    }
};

class Collider : public Component {
public:
    Vector3 center;          // offset of the shape from the object's origin, local units; default zero
    bool isTrigger = false;  // reports overlaps instead of blocking; default false
    float bounciness = 0;    // restitution 0..1, averaged with the other surface's; default 0
    float friction = 0.6f;   // friction coefficient >= 0, averaged with the other surface's; default 0.6

    // The Rigidbody this collider moves with (on its body), or nullptr.
    Rigidbody* attachedRigidbody() const;
    // The object this collider belongs to as a body: the nearest body owner at or above its
    // object, else its own object. Contact events go to this object as well.
    GameObject* attachedBody() const;

    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;
};
