#pragma once
// Marks a component whose object counts as one body for contacts: a collider on a child
// object reports its trigger and collision events to the nearest body above it as well as to
// its own object, as the parts of a compound body do. Rigidbody and CharacterController are
// body owners; any other component (a navigation agent, say) becomes one by deriving from
// this class alongside Component:
//     class NavMeshAgent : public Component, public BodyOwner { ... };
class GameObject;

class BodyOwner {
public:
    virtual ~BodyOwner() = default;
    // Lets a component opt out while it holds a state in which it is no body.
    virtual bool IsBodyOwner() const { return true; }

    // The nearest object at or above `object` that carries a body owner; nullptr if none.
    static GameObject* Find(const GameObject* object);
};
