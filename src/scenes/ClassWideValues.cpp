/*
 * Overwrites other classes' static members directly; run it before loading a scene, as in the
 * header's example.
 */
#include "scenes/ClassWideValues.h"

#include "common/RegisteredZombie.h"
#include "common/ZombieRegistry.h"
#include "economy/PlacedPrefabsDatabase.h"
#include "platform/audio/AudioListener.h"
#include "player/BulletPool.h"
#include "waves/ZombieSpawner.h"

void ResetClassWideValues() {
    ZombieRegistry::zombies.clear();
    RegisteredZombie::playerDead = false;
    RegisteredZombie::totalZombiesKilled = 0;
    ZombieSpawner::activeZombies = 0;
    // Only the pointer is dropped; the pool itself is not deleted here.
    BulletPool::Instance = nullptr;
    AudioListener::volume = 1;
    PlacedPrefabsDatabase::prefabDict.clear();
}
