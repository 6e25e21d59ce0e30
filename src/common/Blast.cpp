#include "common/Blast.h"

#include "common/RegisteredZombie.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/util/Mathf.h"

int32_t Blast::DamageAt(float distance) const {
    if (edgeDamage == centreDamage) return centreDamage;
    const float t = radius > 0 ? Mathf::Clamp01(1.0f - distance / radius) : 1.0f;
    // Worked in float, as the game always has, so every blast hits exactly as hard as before.
    const float edge = static_cast<float>(edgeDamage);
    const float damage = edge + (static_cast<float>(centreDamage) - edge) * t;
    return Mathf::RoundToIntSaturated(damage);  // never wraps, whatever the scene's numbers
}

void Blast::DamageZombies(World& world, const Vector3& centre) const {
    for (Collider* hit : Physics::OverlapSphere(world, centre, radius)) {
        if (RegisteredZombie* zombie = hit->gameObject()->GetComponent<RegisteredZombie>())
            zombie->TakeDamage(DamageAt(Vector3::Distance(centre, zombie->Position())), source);
    }
}
