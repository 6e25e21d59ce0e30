#include "platform/physics/CharacterController.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/util/Mathf.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kSlideIterations = 4;
// Where an edge's supporting face is looked for: this far past the contact and from this high.
constexpr float kEdgeProbeInset = 0.02f;
constexpr float kEdgeProbeHeight = 0.05f;
}  // namespace

ColliderShape CharacterController::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.direction = 1;
    return s;
}

Vector3 CharacterController::worldCenter() const {
    const Transform* t = transform();
    return t->position() + t->rotation() * Vector3::Scale(t->lossyScale(), center);
}

float CharacterController::WalkableCos() const {
    return std::cos(Mathf::Clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad) - 1e-4f;
}

void CharacterController::Classify(const Vector3& normal, CollisionFlags& flags) const {
    float walkable = WalkableCos();
    if (normal.y >= walkable) {
        flags = flags | CollisionFlags::Below;
    } else if (normal.y <= -walkable) {
        flags = flags | CollisionFlags::Above;
    } else {
        flags = flags | CollisionFlags::Sides;
    }
}

// Sweeps along `motion`, and after each contact goes on along the surface with what is left.
// Walking treats too-steep ground as a wall, so it is slid along rather than climbed.
Vector3 CharacterController::SlideMove(Vector3 position, const Vector3& motion, bool steepIsWall,
                                       CollisionFlags& flags) const {
    PhysicsWorld& physics = world().system<PhysicsWorld>();
    Vector3 remaining = motion;
    for (int i = 0; i < kSlideIterations && remaining.sqrMagnitude() > 1e-12f; ++i) {
        CharacterSweepHit hit;
        if (!physics.SweepCharacter(*this, position, remaining, hit)) {
            position += remaining;
            break;
        }
        float length = remaining.magnitude();
        Vector3 dir = remaining / length;
        float travel = std::max(0.0f, hit.distance - skinWidth);
        position += dir * travel;
        Classify(hit.normal, flags);
        Vector3 left = dir * (length - travel);
        Vector3 n = hit.normal;
        if (steepIsWall && n.y < WalkableCos()) {
            Vector3 flat{n.x, 0, n.z};
            if (flat.sqrMagnitude() > 1e-8f) n = flat.normalized();
        }
        remaining = left - n * Vector3::Dot(left, n);
        if (Vector3::Dot(remaining, motion) <= 0) break;  // never turn back against the request
    }
    return position;
}

// Whether the surface met can be stood on. A ledge's edge under the capsule gives a slanted
// contact normal, so the face beyond the contact decides: a short ray down just past it.
bool CharacterController::Supports(const CharacterSweepHit& hit, const Vector3& centre) const {
    if (hit.normal.y >= WalkableCos()) return true;
    if (hit.normal.y <= 0) return false;
    Vector3 outward{hit.point.x - centre.x, 0, hit.point.z - centre.z};
    if (outward.sqrMagnitude() < 1e-8f) return false;
    Vector3 origin = hit.point + outward.normalized() * kEdgeProbeInset + Vector3::up() * kEdgeProbeHeight;
    CharacterSweepHit face;
    return world().system<PhysicsWorld>().RaycastCharacter(*this, origin, Vector3::down(), 2 * kEdgeProbeHeight,
                                                           face) &&
           face.normal.y >= WalkableCos();
}

// Goes down by `distance` and feels a skin's width further for ground to stand on.
Vector3 CharacterController::StepDown(Vector3 position, float distance, CollisionFlags& flags) const {
    PhysicsWorld& physics = world().system<PhysicsWorld>();
    float probe = distance + 2 * skinWidth;
    CharacterSweepHit hit;
    if (!physics.SweepCharacter(*this, position, Vector3::down() * probe, hit))
        return position + Vector3::down() * distance;
    float travel = Mathf::Clamp(hit.distance - skinWidth, 0.0f, distance);
    position += Vector3::down() * travel;
    if (Supports(hit, position)) {
        flags = flags | CollisionFlags::Below;
        return position;
    }
    // Too steep to stand on: what is left of the fall slides down the slope.
    flags = flags | CollisionFlags::Sides;
    Vector3 left = Vector3::down() * (distance - travel);
    return SlideMove(position, left - hit.normal * Vector3::Dot(left, hit.normal), false, flags);
}

// Up by any upward motion plus the climbing room, across, then down by the climbing room plus
// any downward motion. `sidesHit` tells whether the way across was blocked.
Vector3 CharacterController::MoveThrough(Vector3 position, const Vector3& motion, float climb, CollisionFlags& flags,
                                         bool& sidesHit) const {
    PhysicsWorld& physics = world().system<PhysicsWorld>();
    float rise = std::max(0.0f, motion.y);
    float lifted = rise + climb;
    if (lifted > 0) {
        CharacterSweepHit hit;
        if (physics.SweepCharacter(*this, position, Vector3::up() * lifted, hit)) {
            lifted = std::max(0.0f, hit.distance - skinWidth);
            if (lifted < rise) flags = flags | CollisionFlags::Above;
        }
        position += Vector3::up() * lifted;
    }
    float climbed = std::max(0.0f, lifted - rise);
    Vector3 horizontal{motion.x, 0, motion.z};
    CollisionFlags across = CollisionFlags::None;
    if (horizontal.sqrMagnitude() > 1e-12f) position = SlideMove(position, horizontal, true, across);
    sidesHit = Any(across & CollisionFlags::Sides);
    flags = flags | across;
    return StepDown(position, climbed + std::max(0.0f, -motion.y), flags);
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    PhysicsWorld& physics = world().system<PhysicsWorld>();
    physics.SyncChangedTransforms();
    Vector3 start = worldCenter();
    Vector3 from = start + physics.Depenetrate(*this, start);

    // Walking on the ground climbs ledges up to stepOffset; when the raised way across is
    // still blocked the ledge is too tall, and the move is made again without climbing.
    bool walking = motion.x * motion.x + motion.z * motion.z > 1e-12f;
    float climb = walking && grounded_ ? std::max(0.0f, stepOffset) : 0.0f;
    CollisionFlags flags = CollisionFlags::None;
    bool blocked = false;
    Vector3 position = MoveThrough(from, motion, climb, flags, blocked);
    if (climb > 0 && blocked) {
        flags = CollisionFlags::None;
        position = MoveThrough(from, motion, 0.0f, flags, blocked);
    }

    Vector3 delta = position - start;
    transform()->SetPosition(transform()->position() + delta);
    float dt = time().deltaTime;
    velocity_ = dt > 0 ? delta / dt : Vector3::zero();
    grounded_ = Any(flags & CollisionFlags::Below);
    flags_ = flags;
    physics.CharacterMoved(*this);
    return flags;
}
