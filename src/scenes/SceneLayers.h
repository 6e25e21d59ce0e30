#pragma once
// The physics layers of the game scene and which of them meet. Each kind of body gets its own
// layer so that a contact or a trigger only happens where the game wants one: bullets fly
// over barricades and through the player, a zombie's sensing volume only notices the player,
// and pickups only notice the player walking into them.
class World;

class SceneLayers {
public:
    static constexpr int Default = 0;      // level obstacles and walls
    static constexpr int Ground = 6;       // the walkable floor, the player's ground clamp ray hits only it
    static constexpr int Player = 8;       // the player's character capsule
    static constexpr int Projectile = 9;   // bullets and grenades
    static constexpr int Zombie = 10;      // zombie bodies (capsules)
    static constexpr int ZombieSense = 11; // a zombie's trigger volume that notices the player
    static constexpr int Defence = 12;     // barricades, turrets, mines
    static constexpr int Pickup = 13;      // dropped pickups
    static constexpr int Preview = 14;     // placement ghosts; they only answer overlap queries

    static constexpr int Mask(int layer) { return 1 << layer; }

    // Sets which layer pairs pass through each other. Idempotent; every scene load calls it.
    static void Configure(World& world);
};
