#pragma once
// The game scene in a World of its own, over a memory store and a temporary data folder, with
// the class-wide game state cleared and the random generator seeded.
#include <gtest/gtest.h>

#include "common/RegisteredZombie.h"
#include "common/ZombieRegistry.h"
#include "platform/core/World.h"
#include "platform/store/DataFolder.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/Settings.h"
#include "platform/util/Random.h"
#include "scenes/GameScene.h"
#include "store/TempFolder.h"
#include "waves/ZombieSpawner.h"

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings offline;
        offline.ipGeolocationUrl.clear();  // no test reaches the internet for the country flag
        Settings::SetCurrent(offline);
        PlayerPrefs::SetStore(&store);
        PastTheTutorial();
        DataFolder::Set(folder.path());
        Random::InitState(11);
    }
    // A returning player, whose first-run tutorial is behind them (a fresh start erases the
    // store and leads through the tutorial; its tests say so with StartFresh()).
    void PastTheTutorial() {
        PlayerPrefs::SetInt("TutorialEnd", 1);
        PlayerPrefs::SetInt("FirstJoin", 1);
        PlayerPrefs::Save();
    }
    void StartFresh() {
        PlayerPrefs::DeleteKey("TutorialEnd");
        PlayerPrefs::DeleteKey("FirstJoin");
        PlayerPrefs::Save();
    }
    void TearDown() override {
        world.reset();  // before the store it writes to
        PlayerPrefs::SetStore(nullptr);
        DataFolder::Set({});
    }

    World& Load() {
        world = std::make_unique<World>();
        sceneIndex = GameScene::Register(*world);
        world->LoadScene(sceneIndex);
        return *world;
    }

    TempFolder folder;
    MemoryPreferenceStore store;
    std::unique_ptr<World> world;
    int sceneIndex = -1;
};
