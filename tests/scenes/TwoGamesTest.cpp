// Two games in one process, stepped in turn: each keeps its own money, zombies, class-wide
// counters and store, because each World holds its game's state.
#include "support/TestWorld.h"

#include "common/RegisteredZombie.h"
#include "common/SceneNames.h"
#include "common/ZombieRegistry.h"
#include "economy/MoneyManager.h"
#include "economy/SaveManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/util/Random.h"
#include "waves/ZombieSpawner.h"

#include <gtest/gtest.h>

namespace {

// Each test builds its games as TestWorld objects, loads the game scene in each and steps them by
// turns. Class-wide state such as PlayerPrefs, ZombieRegistry and Random is reached through a
// GameContext::Scope, which picks the game that the calls in its block refer to. The scopes are
// kept short and closed before the stepping loops, so no game is stepped under a scope the test
// left open. Tap gives false for a missing object, a missing button or a refused click.
bool Tap(World& w, std::string_view name) {
    GameObject* o = w.Find(name);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    return b && b->Click();
}

// The scene must be loaded first: the result of the search is dereferenced unchecked.
MoneyManager& Money(World& w) { return *w.FindObjectOfType<MoneyManager>(); }

}  // namespace

TEST(TwoGames, SteppedInTurnNeitherSeesTheOthersMoneyZombiesCountersOrStore) {
    TestWorld a({.seed = 3, .pastTheTutorial = true});
    TestWorld b({.seed = 3, .pastTheTutorial = true});
    a.LoadGameScene();
    b.LoadGameScene();
    a.world.Step();
    b.world.Step();
    const int moneyAtStart = [&] {
        GameContext::Scope in(b.world.context());
        return Money(b.world).money;
    }();

    {
        GameContext::Scope in(a.world.context());
        // The odd sum sets A's balance apart from B's, so money shared between the games would
        // fail B's equality check below.
        Money(a.world).money = moneyAtStart + 4321;
        PlayerPrefs::SetInt("OnlyInA", 1);
        PlayerPrefs::Save();
        ASSERT_TRUE(Tap(a.world, SceneNames::NextNightButton));
    }
    for (int frame = 0; frame < 600; ++frame) {
        a.world.Step();
        b.world.Step();
    }

    {
        GameContext::Scope in(a.world.context());
        EXPECT_GT(*ZombieSpawner::activeZombies, 0) << "game A's night is on";
        EXPECT_FALSE(ZombieRegistry::zombies.empty());
        // At least, not equal: kills during the night may add to the sum.
        EXPECT_GE(Money(a.world).money, moneyAtStart + 4321);
        EXPECT_EQ(PlayerPrefs::GetInt("OnlyInA", 0), 1);
        ASSERT_TRUE(SaveManager::instance);
        EXPECT_EQ(&SaveManager::instance->world(), &a.world);
    }
    {
        GameContext::Scope in(b.world.context());
        EXPECT_EQ(*ZombieSpawner::activeZombies, 0) << "game B is still in its first day";
        EXPECT_TRUE(ZombieRegistry::zombies.empty());
        EXPECT_EQ(*RegisteredZombie::totalZombiesKilled, 0);
        EXPECT_EQ(Money(b.world).money, moneyAtStart);
        EXPECT_EQ(PlayerPrefs::GetInt("OnlyInA", 0), 0);
        // Asks B's store directly: an absent key has no value here, while the default of 0 above
        // would also match a stored 0.
        EXPECT_FALSE(b.store.GetInt("OnlyInA").has_value());
        ASSERT_TRUE(SaveManager::instance);
        EXPECT_EQ(&SaveManager::instance->world(), &b.world);
    }
}

// A game's random stream is its own: a second game stepped beside it draws nothing from it,
// so a seeded game plays the same whether it runs alone or beside another.
TEST(TwoGames, AGameBesideAnotherDrawsTheSameNumbersAsAlone) {
    // Drawing advances the stream, so each game is asked just once, after the same 60 frames.
    auto draws = [](TestWorld& game) {
        GameContext::Scope in(game.world.context());
        return std::vector<int>{Random::Range(0, 1000), Random::Range(0, 1000), Random::Range(0, 1000)};
    };
    std::vector<int> alone;
    {
        TestWorld game({.seed = 9});
        game.LoadGameScene();
        for (int frame = 0; frame < 60; ++frame) game.world.Step();
        alone = draws(game);
    }
    TestWorld first({.seed = 9});
    TestWorld second({.seed = 4});
    first.LoadGameScene();
    second.LoadGameScene();
    for (int frame = 0; frame < 60; ++frame) {
        // The other game steps first, so any number it took from a shared stream would shift what
        // the first game draws.
        second.world.Step();
        first.world.Step();
    }
    EXPECT_EQ(draws(first), alone);
}
