#include "AppFixture.h"

#include "app/session/GameSession.h"
#include "common/RegisteredZombie.h"
#include "common/ZombieRegistry.h"
#include "platform/audio/AudioListener.h"
#include "player/BulletPool.h"
#include "waves/ZombieSpawner.h"

// A second game in one process (the bench runs several, so do the tests) starts from the
// class-wide defaults, whatever the game before it left behind while it still exists: no
// zombie fleeing a dead player, no kill count or live count of the old run, no old zombies in
// the list the aiming reads, no pool of the old world, full volume.
TEST_F(AppTest, ANewSessionStartsFromTheClassWideDefaultsWhateverTheLastOneLeft) {
    GameSession first;
    first.Step();
    GameObject* oldPool = first.world().CreateGameObject("OldPool");
    oldPool->SetActive(false);  // the old pool stays as it is, asleep
    BulletPool::Instance = oldPool->AddComponent<BulletPool>();
    RegisteredZombie::playerDead = true;
    RegisteredZombie::totalZombiesKilled = 12;
    ZombieSpawner::activeZombies = 4;
    AudioListener::volume = 0;
    ZombieRegistry::zombies->emplace_back();

    GameSession second;
    EXPECT_FALSE(RegisteredZombie::playerDead);
    EXPECT_EQ(RegisteredZombie::totalZombiesKilled, 0);
    EXPECT_EQ(ZombieSpawner::activeZombies, 0);
    EXPECT_EQ(AudioListener::volume, 1.0f);
    EXPECT_TRUE(ZombieRegistry::zombies.empty());
    EXPECT_FALSE(BulletPool::Instance);
}
