#include "common/ZombieRegistry.h"

#include <vector>

void ZombieRegistry::Add(RegisteredZombie* zombie) {
    zombies->emplace_back(zombie);
}

void ZombieRegistry::Remove(const RegisteredZombie* zombie) {
    // Entries whose zombie is already gone are dropped on the way; no reader wants them.
    std::erase_if(*zombies, [zombie](const Ref<RegisteredZombie>& entry) {
        RegisteredZombie* z = entry.get();
        return z == nullptr || z == zombie;
    });
}
