#pragma once
// A simulated body. The solid colliders on its object and on child objects (up to the next
// body owner) form its shape; its centre of mass is the object's origin. After each physics
// step the body writes its position and rotation to its transform and its velocities to the
// fields below; writing a field, or moving the transform, between steps sets it.
#include "platform/core/Component.h"
#include "platform/physics/BodyOwner.h"
#include "platform/util/Vector3.h"

// How AddForce and AddTorque interpret their vector.
enum class ForceMode {
    Force,           // newtons, over the next step (mass matters)
    Acceleration,    // units/s², over the next step (mass ignored)
    Impulse,         // newton-seconds, at once (mass matters)
    VelocityChange,  // units/s, at once (mass ignored)
};

enum class CollisionDetectionMode {
    Discrete,    // contacts at step positions only; fast bodies may pass thin ones
    Continuous,  // the motion between steps is swept, so fast bodies (bullets) never pass through
};

class Rigidbody : public Component, public BodyOwner {
public:
    Vector3 velocity;              // world units/s; default zero
    Vector3 angularVelocity;       // world radians/s; default zero
    float mass = 1;                // kg; default 1, values below 1e-7 count as 1e-7
    float drag = 0;                // linear damping, 1/s: speed shrinks by drag x step each step; default 0, >= 0
    float angularDrag = 0.05f;     // angular damping, 1/s, as drag; default 0.05, >= 0
    float maxAngularVelocity = 7;  // spin limit, radians/s; default 7, >= 0
    bool useGravity = true;        // falls with the world's gravity (-9.81 y by default)
    bool isKinematic = false;      // moved only by its transform; pushes dynamic bodies, is never pushed
    bool freezeRotation = false;   // true keeps its rotation out of the simulation
    // Continuous for fast bodies such as bullets; default Discrete.
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    // Applied at the next physics step; ignored by kinematic bodies.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    // Pushes waiting for the next step, by mode.
    struct Pending {
        Vector3 force, acceleration, impulse, velocityChange;
        void Add(const Vector3& v, ForceMode mode);
    };
    Pending pendingLinear_;
    Pending pendingAngular_;
};
