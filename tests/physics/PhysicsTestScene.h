/*
 * Builds ready-placed objects with one collider each and records the contact events a test wants
 * to count. The Make functions create the object in the given world, place it, set the collider's
 * dimensions and return it, so that a test can go on to add a rigidbody, a layer or a trigger
 * flag. ContactRecorder is attached to such an object before the world advances; it turns the
 * callbacks it receives into text lines, which Count and CountPrefix then search.
 */
#pragma once
// Scene helpers shared by the physics tests: primitive colliders and a behaviour that
// records the contact events it receives.
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <string>
#include <vector>

// Takes full edge lengths and the position of the box's centre. The world owns the returned
// object.
inline GameObject* MakeBox(World& world, const std::string& name, const Vector3& position, const Vector3& size,
                           const Quaternion& rotation = Quaternion::identity()) {
    GameObject* o = world.CreateGameObject(name);
    o->transform()->SetPositionAndRotation(position, rotation);
    o->AddComponent<BoxCollider>()->size = size;
    return o;
}

inline GameObject* MakeSphere(World& world, const std::string& name, const Vector3& position, float radius) {
    GameObject* o = world.CreateGameObject(name);
    o->transform()->SetPosition(position);
    o->AddComponent<SphereCollider>()->radius = radius;
    return o;
}

// A zombie-sized upright capsule standing on `feet`.
inline GameObject* MakeCapsule(World& world, const std::string& name, const Vector3& feet, float radius = 0.3f,
                               float height = 1.8f) {
    GameObject* o = world.CreateGameObject(name);
    o->transform()->SetPosition(feet);
    auto* c = o->AddComponent<CapsuleCollider>();
    c->radius = radius;
    c->height = height;
    // Raises the shape by half its height so that its lowest point is at the object's position.
    c->center = {0, height / 2, 0};
    return o;
}

// A wide flat box whose top face lies at y = top.
inline GameObject* MakeGround(World& world, float top = 0, float extent = 200) {
    // The box is 1 thick, so its centre goes half a unit below the wanted surface.
    return MakeBox(world, "Ground", {0, top - 0.5f, 0}, {extent, 1, extent});
}

// Writes one line per contact event: "<kind> <other object's name>".
class ContactRecorder : public Behaviour {
public:
    // In order of arrival. Stay events are included, so the list keeps growing while a trigger
    // overlap lasts.
    std::vector<std::string> events;
    // Copies of the collision data in the order of the "collision" lines; trigger events add
    // nothing here.
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.gameObject()->name); }
    void OnTriggerStay(Collider& other) override { events.push_back("stay " + other.gameObject()->name); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.gameObject()->name); }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("collision " + c.gameObject->name);
        collisions.push_back(c);
    }

    // Matches whole lines, so "enter player" does not count "enter player2".
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& e : events) n += e == line ? 1 : 0;
        return n;
    }
    int CountPrefix(const std::string& prefix) const {
        int n = 0;
        // rfind with position 0 can only match at the start of the line, which makes it a
        // starts-with test.
        for (const auto& e : events) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};
