/*
 * Start sets the velocity once and nothing here steers the bullet afterwards; the first contact
 * rolls damage for a tagged zombie and then ends the bullet.
 */
#include "player/Bullet.h"

#include "common/RegisteredZombie.h"
#include "common/SceneNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/util/Random.h"

void Bullet::Start() {
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->velocity = transform()->forward() * speed;
}

void Bullet::OnCollisionEnter(const Collision& collision) {
    if (collision.collider && collision.collider->CompareTag(SceneNames::ZombieTag)) {
        // The integer upper bound is excluded, so bounds of 10 and 15 roll 10 to 14.
        const int32_t damage = Random::Range(MinHasar, MaxHasar);
        if (RegisteredZombie* zombie = collision.collider->GetComponent<RegisteredZombie>()) zombie->TakeDamage(damage, source);
    }
    Destroy(gameObject());
}
