/*
 * Runs a barricade from setup to destruction, with the type deciding its health and whether it
 * shakes, pulses or explodes. Start sets health from the type and starts the electric pulses as a
 * coroutine; TakeDamage lowers health, starts the shake and, at zero or below, calls
 * DestroyBarikat. That path removes the save entry, leaves the wreck, stops the pulses or sets off
 * the blast, and destroys the object last. Both kinds of area damage go through Blast.
 */
#include "defences/Barikat.h"

#include "common/Blast.h"
#include "economy/SaveManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/TemporarySound.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Slider.h"
#include "platform/util/FieldLimits.h"
#include "platform/util/Mathf.h"

#include <cmath>

int32_t Barikat::StartingHealth(BarikatType type) {
    switch (type) {
        case BarikatType::Normal: return 50;
        case BarikatType::Strong: return 150;
        case BarikatType::Explosive: return 100;
        case BarikatType::Electric: return 200;
    }
    return 100;
}

void Barikat::Awake() { ++awakeCount; }

void Barikat::OnDestroy() { --awakeCount; }

void Barikat::Start() {
    // Both radii are bounded before the coroutine below starts, since its pulses read
    // electricRadius.
    explosionRadius = FieldLimits::AtLeast("Barikat", "explosionRadius", explosionRadius, FieldLimits::kPositiveDistance);
    electricRadius = FieldLimits::AtLeast("Barikat", "electricRadius", electricRadius, 0.0f);
    audioSource = GetComponent<AudioSource>();
    // Replaces whatever health held before, and must come before the slider takes its maximum from
    // it.
    health = StartingHealth(type);
    if (type == BarikatType::Electric) {
        electricRoutine = StartCoroutine(ElectricDamageRoutine());
        if (electricEffect) electricEffect->Play();
    }
    if (healthSlider) {
        healthSlider->maxValue = static_cast<float>(health);
        healthSlider->SetValue(static_cast<float>(health));
    }
}

void Barikat::TakeDamage(int32_t damage) {
    if (destroyed_) return;
    health = Mathf::RoundToIntSaturated(static_cast<double>(health) - damage);  // never wraps
    if (healthSlider) healthSlider->SetValue(static_cast<float>(health));
    StartCoroutine(ShakeBarikat());
    if (health <= 0) {
        DestroyBarikat();
        return;
    }
    if (damageEffect) damageEffect->Play();
}

// One pulse at once, then one a second for as long as the barricade stands. A zombie is hit
// once for every collider of its own that reaches into the pulse.
Routine Barikat::ElectricDamageRoutine() {
    while (true) {
        // Equal edge and centre damage make the pulse flat, and at one pulse a second each hit
        // deals the per-second amount.
        Blast{.radius = electricRadius,
              .edgeDamage = electricDamagePerSecond,
              .centreDamage = electricDamagePerSecond,
              .source = KillSource::BarikatElectric}
            .DamageZombies(world(), transform()->position());
        co_await Seconds{1.0};
    }
}

Routine Barikat::ShakeBarikat() {
    // The heavy kinds stand still when hit.
    if (type == BarikatType::Explosive || type == BarikatType::Electric) co_return;
    const Quaternion rest = transform()->rotation();
    float elapsed = 0;
    while (elapsed < kShakeDuration) {
        const float angle = kShakeAmplitude * std::sin(time().time * kShakeFrequency);
        // Each frame's tilt is applied to rest, not to the current rotation, so the swings stay
        // within kShakeAmplitude degrees and do not add up.
        transform()->SetRotation(rest * Quaternion::Euler(angle, 0, 0));
        elapsed += time().deltaTime;
        co_await NextFrame{};
    }
    transform()->SetRotation(rest);
}

void Barikat::DestroyBarikat() {
    // Set first because this function has no check of its own: TakeDamage's test of the flag keeps
    // a later hit from exploding the barricade again.
    destroyed_ = true;
    Debug::Log("Barikat yok edildi!");
    if (!uniqueID.empty() && SaveManager::instance) SaveManager::instance->UnregisterObject(uniqueID);
    if (destroySound && audioSource) audioSource->PlayOneShot(destroySound);
    if (destroyedBarikatPrefab)
        Instantiate(destroyedBarikatPrefab.get(), transform()->position(), transform()->rotation());
    if (healthSlider) Destroy(healthSlider->gameObject());
    if (type == BarikatType::Electric) {
        if (electricRoutine) StopCoroutine(electricRoutine);
        if (electricEffect) electricEffect->Stop();
    }
    // Must precede the Destroy below, as the blast and its sound are placed at this object's
    // position.
    if (type == BarikatType::Explosive) ExplodeAfterDelay();
    Destroy(gameObject());
}

// Everything happens in the frame of the destruction.
void Barikat::ExplodeAfterDelay() {
    if (explosionEffect) {
        explosionEffect->Play();
        explosionEffect->transform()->SetParent(nullptr);  // it outlives the barricade
        Destroy(explosionEffect->gameObject(), kEffectLifetime);
    }
    if (explosionSound) PlayExplosionSound();

    // Damage falls from maxExplosionDamage at the centre to minExplosionDamage at the radius;
    // halfway out a hit deals the mean of the two, so 250 and 20 would give 135.
    Blast{.radius = explosionRadius,
          .edgeDamage = minExplosionDamage,
          .centreDamage = maxExplosionDamage,
          .source = KillSource::BarikatBombed}
        .DamageZombies(world(), transform()->position());
}

void Barikat::PlayExplosionSound() {
    TemporarySound{.objectName = "ExplosionSound",
                   .volume = 1,
                   .spatialBlend = 1,
                   .minDistance = 5,
                   .maxDistance = 50,
                   .rolloffMode = AudioRolloffMode::Logarithmic}
        .Play(world(), explosionSound, transform()->position());
}
