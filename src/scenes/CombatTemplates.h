#pragma once
// What the guns and grenades create: the bullet (shared by the player's gun and the turrets,
// each copy carrying the damage range its shooter gave it), the thrown grenade and the
// explosion effect.
class GameObject;
class World;

struct CombatTemplates {
    static constexpr float kBulletLifetime = 3.0f;  // s a bullet that hits nothing keeps flying (150 m)
    static constexpr float kGrenadeMass = 2.5f;     // kg: the throw impulse of 20 lands it about 10 m ahead

    GameObject* bullet = nullptr;
    GameObject* grenade = nullptr;
    GameObject* explosion = nullptr;

    // Made on first use, found afterwards.
    static CombatTemplates Ensure(World& world);

private:
    static GameObject* CreateBullet(World& world);
    static GameObject* CreateGrenade(World& world);
    static GameObject* CreateExplosion(World& world);
};
