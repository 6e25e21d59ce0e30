/*
 * Loads the game scene into a fresh world; StayOffline reinstalls the current settings with only
 * the lookup URL blanked.
 */
#include "app/session/GameSession.h"

#include "platform/store/Settings.h"
#include "scenes/GameScene.h"

GameSession::GameSession() : world_(std::make_unique<World>()) {
    world_->LoadScene(GameScene::Register(*world_));
}

void GameSession::StayOffline() {
    Settings offline = Settings::Current();
    offline.ipGeolocationUrl.clear();
    Settings::SetCurrent(offline);
}
