#include "app/GameSession.h"

#include "scenes/ClassWideValues.h"
#include "scenes/GameScene.h"

GameSession::GameSession() : world_(std::make_unique<World>()) {
    ResetClassWideValues();
    world_->LoadScene(GameScene::Register(*world_));
}
