#pragma once
// A capsule moved by displacements rather than forces, as a walking character is. Move
// sweeps the capsule through the world, slides along whatever solid collider it meets,
// climbs ledges up to stepOffset and reports which sides touched. The capsule stays upright
// whatever the object's rotation. It is a collider of its own (a static obstacle for
// everything else, found by triggers and queries) and a body owner; isTrigger has no effect.
#include "platform/physics/BodyOwner.h"
#include "platform/physics/Collider.h"

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool Any(CollisionFlags f) { return f != CollisionFlags::None; }

struct CharacterSweepHit;

class CharacterController : public Collider, public BodyOwner {
public:
    float radius = 0.5f;      // local units; default 0.5, > 0
    float height = 2.0f;      // end to end including the caps, local units; default 2
    float slopeLimit = 45;    // steepest walkable ground, degrees from horizontal; default 45, 0..90
    float stepOffset = 0.3f;  // tallest ledge climbed while walking, units; default 0.3, >= 0
    float skinWidth = 0.01f;  // gap kept between the capsule and surfaces, units; default 0.01, > 0

    // Moves by `motion` (world units), sliding along solid colliders; returns the sides that
    // touched. Does nothing while the component is disabled or its object inactive.
    CollisionFlags Move(const Vector3& motion);

    // Whether the last Move ended standing on walkable ground.
    bool isGrounded() const { return grounded_; }
    // The sides that touched during the last Move.
    CollisionFlags collisionFlags() const { return flags_; }
    // Displacement actually made by the last Move divided by that frame's time, units/s.
    Vector3 velocity() const { return velocity_; }
    // World position of the capsule's centre.
    Vector3 worldCenter() const;

    ColliderShape shape() const override;

private:
    float WalkableCos() const;
    void Classify(const Vector3& normal, CollisionFlags& flags) const;
    Vector3 SlideMove(Vector3 position, const Vector3& motion, bool steepIsWall, CollisionFlags& flags) const;
    Vector3 StepDown(Vector3 position, float distance, CollisionFlags& flags) const;
    bool Supports(const CharacterSweepHit& hit, const Vector3& centre) const;
    Vector3 MoveThrough(Vector3 position, const Vector3& motion, float climb, CollisionFlags& flags,
                        bool& sidesHit) const;

    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    Vector3 velocity_;
};
