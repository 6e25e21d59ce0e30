/*
 * Builds a world with the game scene in it, clearing the static zombie state first because it
 * outlives any one session.
 */
#include "app/GameSession.h"

#include "common/RegisteredZombie.h"
#include "common/ZombieRegistry.h"
#include "platform/store/Settings.h"
#include "scenes/GameScene.h"
#include "waves/ZombieSpawner.h"

GameSession::GameSession() : world_(std::make_unique<World>()) {
    // Must precede LoadScene, or whatever the scene registers while loading would be wiped.
    ResetClassWideState();
    world_->LoadScene(GameScene::Register(*world_));
}

void GameSession::ResetClassWideState() {
    ZombieSpawner::activeZombies = 0;
    RegisteredZombie::playerDead = false;
    ZombieRegistry::zombies.clear();
}

void GameSession::StayOffline() {
    Settings offline = Settings::Current();
    offline.ipGeolocationUrl.clear();
    Settings::SetCurrent(offline);
}
