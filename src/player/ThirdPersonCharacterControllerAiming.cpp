/*
 * Turns the player towards the zombie found by the last search and keeps the gun firing while the
 * aim is close enough. AutoAimAndFire chooses between searching, turning, starting and stopping;
 * the shots come from FireContinuously, one routine held in firingCoroutine. The reload is tied in
 * through isReloading: Fire starts a reload when the magazine runs out, and refuses to shoot while
 * one runs.
 */
#include "player/ThirdPersonCharacterController.h"

// Automatic aiming at the nearest zombie and the gun's continuous fire.

#include "common/ZombieRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

#include <limits>

// --- Automatic aiming ----------------------------------------------------------------------

void ThirdPersonCharacterController::AutoAimAndFire() {
    // Dropping the target makes the first call after autoMode is cleared search afresh.
    if (autoMode) {
        autoTarget = nullptr;
        return;
    }
    if (PlayerDead()) {
        StopFiring();
        return;
    }

    // A held target is kept for up to kTargetSearchFrames calls before the next search, which
    // saves walking the registry each time. Without a target, each call searches.
    if (!autoTarget || frameCheckCounter <= 0) {
        FindClosestZombie();
        frameCheckCounter = kTargetSearchFrames;
    } else {
        --frameCheckCounter;
        const float reach = autoDetectionRadius * autoDetectionRadius;
        if ((autoTarget->position() - transform()->position()).sqrMagnitude() > reach) autoTarget = nullptr;
    }

    if (!autoTarget) {
        StopFiring();
        RotateTowardsMovementDirection();
        return;
    }

    const bool aimed = RotateTowardsAutoTarget();
    if (isReloading) {
        // Keep tracking the nearest zombie so the first shot after the reload is on target.
        if (Transform* nearest = GetClosestZombie()) {
            autoTarget = nearest;
            RotateTowardsAutoTarget();
        }
        StopFiring();
        return;
    }
    if (aimed)
        StartFiring();
    else
        StopFiring();
}

Transform* ThirdPersonCharacterController::GetClosestZombie() const {
    const Vector3 here = transform()->position();
    // Distances are compared squared, which needs no root. With radius 10, a zombie at exactly 10
    // is not picked here (100 < 100 is false), but one already held is kept there (100 > 100 is
    // false too).
    const float reach = autoDetectionRadius * autoDetectionRadius;
    Transform* best = nullptr;
    float bestD = std::numeric_limits<float>::infinity();
    ZombieRegistry::ForEachLive([&](RegisteredZombie& zombie) {
        const float d = (zombie.transform()->position() - here).sqrMagnitude();
        if (d < bestD && d < reach) {
            best = zombie.transform();
            bestD = d;
        }
    });
    return best;
}

void ThirdPersonCharacterController::FindClosestZombie() { autoTarget = GetClosestZombie(); }

bool ThirdPersonCharacterController::RotateTowardsAutoTarget() {
    if (!autoTarget) return false;
    Vector3 d = autoTarget->position() - transform()->position();
    // With the height removed the turn stays level, so a zombie higher or lower does not tilt the
    // player.
    d.y = 0;
    if (d.sqrMagnitude() < kMinAimDistanceSqr) return false;
    const Quaternion facing = Quaternion::LookRotation(d, Vector3::up());
    TurnTowards(facing, autoRotationSpeed * time().deltaTime);
    // Measured after the turn, so firing can begin in the same call that brings the aim inside the
    // threshold.
    return Quaternion::Angle(transform()->rotation(), facing) < autoFireAngleThreshold;
}

// --- Continuous fire -----------------------------------------------------------------------

void ThirdPersonCharacterController::StartFiring() {
    if (isReloading || PlayerDead()) return;
    MiniGunDonsun = true;
    // Repeated calls while aimed are harmless: the handle lets only one fire routine exist, and
    // StopFiring must clear it before another can start.
    if (!firingCoroutine) firingCoroutine = StartCoroutine(FireContinuously());
}

void ThirdPersonCharacterController::StopFiring() {
    MiniGunDonsun = false;
    if (firingCoroutine) {
        StopCoroutine(firingCoroutine);
        firingCoroutine = {};
    }
}

Routine ThirdPersonCharacterController::FireContinuously() {
    for (;;) {
        Fire();
        co_await Seconds{firingRate};
    }
}

void ThirdPersonCharacterController::Fire() {
    if (PlayerDead() || isReloading) return;
    if (isInfiniteAmmo || currentAmmo > 0) {
        const double now = time().timeAsDouble;
        // The fire routine wakes on the first frame at its due time, which timer rounding may
        // put a hair before firingRate has passed; that shot is still due.
        if (now - lastFireTimeExact + kFireTimeTolerance < firingRate) return;

        for (const Ref<Transform>& muzzle : bulletSpawns)
            if (muzzle && bulletPrefab) Instantiate(bulletPrefab.get(), muzzle->position(), muzzle->rotation());
        if (atesParticle) atesParticle->Play();
        if (gunSound && gunSound->clip) gunSound->PlayOneShot(gunSound->clip);
        if (!isInfiniteAmmo) {
            // One round per shot, however many muzzles fired: three bullets from three muzzles
            // cost one.
            currentAmmo -= 1;
            UpdateAmmoUI();
        }
        // Kept in the controller rather than in the routine, so stopping and restarting the fire
        // cannot beat the interval.
        lastFireTimeExact = now;
        lastFireTime = time().time;
        // The shot that takes the magazine from 1 to 0 falls through and starts the reload in the
        // same call.
        if (currentAmmo > 0) return;
    }
    StartCoroutine(Reload());
}
