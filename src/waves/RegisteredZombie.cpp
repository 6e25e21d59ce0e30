/*
 * Lists a zombie on enable and unlists it on disable.
 */
#include "waves/RegisteredZombie.h"

#include "waves/ZombieRegistry.h"

void RegisteredZombie::OnEnable() { ZombieRegistry::Add(this); }

void RegisteredZombie::OnDisable() { ZombieRegistry::Remove(this); }
