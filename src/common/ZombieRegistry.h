#pragma once
// The class-wide list of live zombie components. Zombies keep it themselves through
// RegisteredZombie (added when enabled, removed when disabled, which includes destruction);
// nothing else writes it. The player's automatic aiming walks it to find the nearest zombie.
//
//   ZombieRegistry::ForEachLive([&](RegisteredZombie& z) { ... z.transform()->position() ... });
#include "common/RegisteredZombie.h"
#include "platform/core/Ref.h"
#include "platform/context/ClassWide.h"

#include <vector>

class ZombieRegistry {
public:
    // Enabled zombies in the order they registered. An entry may point at a zombie that is
    // already gone or has no health left; readers skip those (ForEachLive does).
    struct ZombiesTag;
    static constexpr ClassWide<std::vector<Ref<RegisteredZombie>>, ZombiesTag> zombies{};

    static void Add(RegisteredZombie* zombie);
    static void Remove(const RegisteredZombie* zombie);

    // Calls f(zombie) for every entry that still exists and has health above 0, in list order.
    template <class F>
    static void ForEachLive(F&& f) {
        for (const Ref<RegisteredZombie>& entry : zombies)
            if (RegisteredZombie* z = entry.get(); z && z->IsAlive()) f(*z);
    }
};
