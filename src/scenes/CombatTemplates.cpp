/*
 * Builds the bullet, grenade and explosion templates in code and hands them out as one struct of
 * pointers. Ensure looks each name up in the world and calls the matching creator only when the
 * lookup gives null, so the name passed to FindOr has to equal the one its creator gives
 * CreateTemplate.
 */
#include "scenes/CombatTemplates.h"

#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "player/Bullet.h"
#include "player/GrenadeScript.h"
#include "player/ThirdPersonCharacterController.h"
#include "scenes/Lifetime.h"
#include "scenes/Primitives.h"
#include "scenes/SceneLayers.h"

namespace {

// A template that is found comes back untouched: changed values in a creator show only in a world
// that has not made it yet.
GameObject* FindOr(World& world, const char* name, GameObject* (*create)(World&)) {
    GameObject* t = world.FindTemplate(name);
    return t ? t : create(world);
}

}  // namespace

CombatTemplates CombatTemplates::Ensure(World& world) {
    CombatTemplates t;
    t.bullet = FindOr(world, "Bullet", &CreateBullet);
    t.grenade = FindOr(world, "Grenade", &CreateGrenade);
    t.explosion = FindOr(world, "Explosion", &CreateExplosion);
    return t;
}

GameObject* CombatTemplates::CreateBullet(World& world) {
    GameObject* root = world.CreateTemplate("Bullet");
    root->SetLayer(SceneLayers::Projectile);
    Rigidbody* body = root->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->mass = 0.05f;
    // At 50 m/s (150 m in 3 s) a bullet covers 1 m in 0.02 s, about six times its 0.16 m diameter,
    // so checks at separate positions could step over a thin collider.
    body->collisionDetectionMode = CollisionDetectionMode::Continuous;
    root->AddComponent<SphereCollider>()->radius = 0.08f;
    Bullet* bullet = root->AddComponent<Bullet>();
    bullet->MinHasar = ThirdPersonCharacterController::kStartMinDamage;
    bullet->MaxHasar = ThirdPersonCharacterController::kStartMaxDamage;
    root->AddComponent<Lifetime>()->seconds = kBulletLifetime;
    // The capsule is longest on y; the quarter turn about x lays it along z, the forward axis.
    Primitives::Shape(world, root->transform(), "Tracer", PrimitiveType::Capsule, {}, {0.06f, 0.25f, 0.06f},
                      Primitives::Paint("Tracer", Color(1, 0.9f, 0.4f)))
        ->transform()
        ->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    return root;
}

GameObject* CombatTemplates::CreateGrenade(World& world) {
    GameObject* root = world.CreateTemplate("Grenade");
    root->SetLayer(SceneLayers::Projectile);
    Rigidbody* body = root->AddComponent<Rigidbody>();
    body->mass = kGrenadeMass;
    body->drag = 0.2f;
    body->angularDrag = 0.5f;
    SphereCollider* shell = root->AddComponent<SphereCollider>();
    shell->radius = 0.12f;
    // Low bounce and high friction, with the damping above, keep the grenade near where it lands.
    shell->bounciness = 0.3f;
    shell->friction = 0.9f;
    GrenadeScript* grenade = root->AddComponent<GrenadeScript>();
    grenade->grenadeImpactSounds = {AudioClip::Create("grenade_impact_1", 0.3f), AudioClip::Create("grenade_impact_2", 0.35f)};
    Primitives::Shape(world, root->transform(), "Shell", PrimitiveType::Sphere, {}, {0.24f, 0.3f, 0.24f},
                      Primitives::Paint("GrenadeShell", Color(0.25f, 0.35f, 0.2f)));
    return root;
}

GameObject* CombatTemplates::CreateExplosion(World& world) {
    GameObject* root = world.CreateTemplate("Explosion");
    ParticleSystem* fire = root->AddComponent<ParticleSystem>();
    // Plays once: the system runs for 1 s, and a particle born at its very end is gone by 1.8 s.
    fire->main.loop = false;
    fire->main.duration = 1.0f;
    fire->main.startLifetime = 0.8f;
    fire->main.startSize = 2.5f;
    fire->main.startColor = Color(1, 0.55f, 0.1f);
    Light* flash = root->AddComponent<Light>();
    flash->color = Color(1, 0.6f, 0.2f);
    flash->intensity = 4;
    flash->range = 12;
    return root;
}
