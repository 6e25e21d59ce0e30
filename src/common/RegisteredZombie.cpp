/*
 * Ties registry membership to the enabled state: enabling adds this zombie and disabling removes
 * it.
 */
#include "common/RegisteredZombie.h"

#include "common/ZombieRegistry.h"
#include "platform/core/Transform.h"

Vector3 RegisteredZombie::Position() const { return transform()->position(); }

void RegisteredZombie::OnEnable() { ZombieRegistry::Add(this); }

void RegisteredZombie::OnDisable() { ZombieRegistry::Remove(this); }
