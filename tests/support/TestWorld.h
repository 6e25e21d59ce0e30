#pragma once
// One game for a test: a World over its own memory store and temporary data folder, with
// offline settings and a seeded Random, all held by that World. Nothing is undone at the end
// and nothing leaks into the next test: the game's state goes with its World.
//
//   TestWorld game;                       // or TestWorld game({.seed = 7});
//   game.LoadGameScene();
//   game.world.Advance(2);
//   EXPECT_EQ(PlayerPrefs::GetInt("MONEY", 0), 0);  // reads this game's store
//
// Two games in one test: whichever was made last is reached between steps; enter the other
// with `GameContext::Scope in(game.world.context());`.
#include "platform/core/World.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/Settings.h"
#include "scenes/GameScene.h"
#include "store/TempFolder.h"

#include <cstdint>
#include <optional>

class TestWorld {
public:
    // What the test sets up; a field left empty keeps what the test installed before making
    // the TestWorld (a World takes over its maker's settings and random streams).
    struct Setup {
        std::optional<uint64_t> seed = 11;             // Random::InitState
        bool pastTheTutorial = false;                  // a returning player: the first-run tutorial is behind them
        std::optional<Settings> settings = Offline();  // offline: no test reaches the internet for the country flag
    };
    static Settings Offline();

    TestWorld() : TestWorld(Setup{}) {}
    explicit TestWorld(const Setup& setup);
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // Registers and loads the game scene (at once: outside a frame); returns its build index.
    // Written here, not in the support library, so that only the tests that load the game
    // scene need the scenes library: a static link of an engine test must not ask for it.
    int LoadGameScene() {
        const int index = GameScene::Register(world);
        world.LoadScene(index);
        return index;
    }

    TempFolder folder;            // the data folder; removed after the World
    MemoryPreferenceStore store;  // outlives the World, which writes to it as it goes
    World world;
};
