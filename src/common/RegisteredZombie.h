#pragma once
// What the rest of the game knows of a zombie, whatever its behaviour: it keeps itself in
// ZombieRegistry while it is enabled, it takes hits, it answers whether it is dead and where it
// is, and it holds its hits on the player while the player is invincible. Everything outside
// zombies/ (bullets, grenades, barricades, mines, turrets, the player's health) reaches a
// zombie through this class and the registry, never through the zombie component itself:
//
//   if (RegisteredZombie* zombie = collider.GetComponent<RegisteredZombie>()) zombie->TakeDamage(25, KillSource::Gun);
//
// The zombie component derives from this class. A zombie that overrides OnEnable/OnDisable
// calls these versions first, or it drops out of the registry the automatic aiming reads.
#include "common/KillSource.h"
#include "platform/core/Behaviour.h"
#include "platform/util/Vector3.h"
#include "platform/context/ClassWide.h"

#include <cstdint>

class RegisteredZombie : public Behaviour {
public:
    // Class-wide: the player is dead and every zombie flees. Set by the player's death,
    // cleared when a night starts and when a wave is released. Default false.
    struct PlayerDeadTag;
    static constexpr ClassWide<bool, PlayerDeadTag> playerDead{false};
    // Class-wide kill count of the run, mirrored in the scrambled "ZOMBIES_KILLED". Default 0, >= 0.
    struct TotalZombiesKilledTag;
    static constexpr ClassWide<int32_t, TotalZombiesKilledTag> totalZombiesKilled{0};

    // The player's invincibility runs: this zombie holds its hits on the player. Default false.
    bool playerInvincible = false;

    // Hit points left; 0 or less means dead (kept in the list until disabled, skipped by readers).
    virtual int CurrentHealth() const = 0;
    bool IsAlive() const { return CurrentHealth() > 0; }
    // The death sequence has begun; a dead zombie ignores hits and sets off no mine.
    virtual bool IsDead() const = 0;
    // One hit of `damage` points dealt by `source`, which is credited with the kill when the
    // hit kills; ignored once dead.
    virtual void TakeDamage(int32_t damage, KillSource source) = 0;
    // A hit that does not say what dealt it.
    void TakeDamage(int32_t damage) { TakeDamage(damage, KillSource::Other); }
    // World position of the zombie's object.
    Vector3 Position() const;

    void OnEnable() override;
    void OnDisable() override;
};
