/*
 * Drives a turret through a per-frame loop: drop a target that is dead or out of range, search the
 * registry when none is held, then either sweep or turn, aim and fire. currentTarget and
 * currentZombie are set and cleared together, so the steps can rely on both naming the same
 * zombie. Damage arrives from outside the loop through TakeDamage, and once isDestroyed is set the
 * loop, firing and further hits all stop.
 */
#include "defences/AutoTurret.h"

#include "common/ZombieRegistry.h"
#include "economy/SaveManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Slider.h"
#include "platform/util/Mathf.h"
#include "platform/util/Quaternion.h"
#include "player/Bullet.h"

#include <limits>

void AutoTurret::Awake() { ++awakeCount; }

void AutoTurret::OnDestroy() { --awakeCount; }

void AutoTurret::Start() {
    audioSource = GetComponent<AudioSource>();
    maxHealth = health;
    if (healthSlider) {
        healthSlider->maxValue = static_cast<float>(maxHealth);
        healthSlider->SetValue(static_cast<float>(health));
    }
}

void AutoTurret::Update() {
    if (isDestroyed) return;
    // Runs before the distance check, which reads the target's position and so needs one that
    // still exists.
    if (!TargetAlive()) ClearTarget();
    if (currentTarget && Vector3::Distance(transform()->position(), currentTarget->position()) > detectionRadius)
        ClearTarget();

    // The search over every zombie runs only while there is nothing to track.
    if (!currentTarget && time().time >= nextScanTime) {
        FindClosestZombie();
        // Advanced even when nothing was found, so an empty field costs one search per interval,
        // not one per frame.
        nextScanTime = time().time + scanInterval;
    }
    if (!currentTarget) {
        IdleRotate();
        return;
    }
    // The turn is evaluated first so the gun keeps following during the cooldown; with the two
    // tests swapped it would stand still between shots.
    if (RotateTowardsTarget() && time().time - lastFireTime >= fireRate) {
        Fire();
        lastFireTime = time().time;
    }
}

bool AutoTurret::TargetAlive() const { return currentTarget && currentZombie && currentZombie->IsAlive(); }

void AutoTurret::ClearTarget() {
    currentTarget = nullptr;
    currentZombie = nullptr;
}

// The nearest living zombie within range; on equal distances the first one met stays.
void AutoTurret::FindClosestZombie() {
    const Vector3 here = transform()->position();
    RegisteredZombie* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    ZombieRegistry::ForEachLive([&](RegisteredZombie& zombie) {
        const float distance = Vector3::Distance(here, zombie.Position());
        // The range test includes the edge, as does the keep test in Update, so a target at
        // exactly 15 units is not taken and dropped in turn.
        if (distance <= detectionRadius && distance < bestDistance) {
            best = &zombie;
            bestDistance = distance;
        }
    });
    currentZombie = best;
    currentTarget = best ? best->transform() : nullptr;
}

void AutoTurret::IdleRotate() {
    if (gunPivot) gunPivot->Rotate(Vector3::up(), idleRotationSpeed * time().deltaTime, Space::World);
}

// Turns the gun flat towards the target and tilts the muzzle at it; true when the gun is
// close enough to the aim to fire.
bool AutoTurret::RotateTowardsTarget() {
    if (!currentTarget || !gunPivot) return false;
    Vector3 flat = currentTarget->position() - gunPivot->position();
    flat.y = 0;
    if (flat.sqrMagnitude() < kUnderPivotSqr) return false;  // right under the pivot: no direction to turn to

    const Quaternion aim =
        Quaternion::LookRotation(flat.normalized(), Vector3::up()) * Quaternion::Euler(0, modelForwardOffsetY, 0);
    // The step is capped by frame time: 240 degrees per second over a 0.02 s frame turns the gun
    // at most 4.8 degrees.
    gunPivot->SetRotation(
        Quaternion::RotateTowards(gunPivot->rotation(), aim, rotationSpeedDegPerSec * time().deltaTime));

    if (firePoint) {
        const Vector3 aimPoint = currentTarget->position() + Vector3::up() * aimHeightOffset;
        // The muzzle is set straight at the raised aim point with no speed limit, after the pivot
        // has turned, so a bullet heads for the target even while the gun is a few degrees off.
        firePoint->SetRotation(Quaternion::LookRotation((aimPoint - firePoint->position()).normalized(), Vector3::up()));
    }
    return Quaternion::Angle(gunPivot->rotation(), aim) <= aimAngleThreshold;
}

void AutoTurret::Fire() {
    if (isDestroyed || !TargetAlive()) return;
    if (bulletPrefab && firePoint) {
        GameObject* shot = Instantiate(bulletPrefab.get(), firePoint->position(), firePoint->rotation());
        if (Bullet* bullet = shot->GetComponent<Bullet>()) {
            bullet->MinHasar = minDamage;
            bullet->MaxHasar = maxDamage;
            bullet->source = killSource;
        }
    }
    if (muzzleFlash) muzzleFlash->Play();
    if (fireSound) fireSound->PlayOneShot(fireSound->clip);
}

void AutoTurret::TakeDamage(int32_t damage) {
    if (isDestroyed) return;
    health = Mathf::RoundToIntSaturated(static_cast<double>(health) - damage);  // never wraps
    if (healthSlider) healthSlider->SetValue(static_cast<float>(health));
    if (damageEffect) damageEffect->Play();
    if (health <= 0) DestroyTurret();
}

void AutoTurret::DestroyTurret() {
    if (isDestroyed) return;
    // Set before the cleanup below, so a second hit or an Update reaching this object before it is
    // gone does nothing.
    isDestroyed = true;
    // A turret placed by hand has no entry; the save file only warns about that.
    if (SaveManager::instance) SaveManager::instance->UnregisterObject(uniqueID);
    if (destroySound && audioSource) audioSource->PlayOneShot(destroySound);
    if (destroyedTurretPrefab)
        Instantiate(destroyedTurretPrefab.get(), transform()->position(), transform()->rotation());
    if (muzzleFlash) muzzleFlash->Stop();
    if (healthSlider) Destroy(healthSlider->gameObject());
    Destroy(gameObject());
}
