#pragma once
// What every zombie kind shares with the rest of the game, whatever its behaviour: it keeps
// itself in ZombieRegistry while it is enabled, it answers how much health it has left, and
// all zombies share the flag that sends them fleeing once the player is dead.
//
// The zombie component derives from this class and implements CurrentHealth() from its own
// health field. A zombie that overrides OnEnable/OnDisable calls these versions first, or it
// drops out of the registry the automatic aiming reads.
#include "platform/core/Behaviour.h"

class RegisteredZombie : public Behaviour {
public:
    // Class-wide: the player is dead and every zombie flees. Set by the player's death,
    // cleared when a night starts and when a wave is released. Default false.
    static inline bool playerDead = false;

    // Hit points left; 0 or less means dead (kept in the list until disabled, skipped by readers).
    virtual int CurrentHealth() const = 0;
    bool IsAlive() const { return CurrentHealth() > 0; }

    void OnEnable() override;
    void OnDisable() override;
};
