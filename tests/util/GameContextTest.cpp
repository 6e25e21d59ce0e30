/*
 * Pins which GameContext the static lookups reach and what a context made from another one takes
 * over. Lookups go through GameContext::Current(), and reads and writes of the ClassWide counter
 * follow the current context too, so making, leaving or destroying a context decides which value
 * the next line sees. The checks therefore depend on block nesting and destruction order.
 */
#include "platform/context/ClassWide.h"
#include "platform/context/GameContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

namespace {

struct Fresh {
    int value = 0;
};
// Opts in through Inherit, which gives a child context its parent's value; Fresh has no such
// function and starts at its default.
struct Carried {
    std::string value = "default";
    static Carried Inherit(const Carried& parent) { return parent; }
};
struct CounterTag;
// The constant itself never changes: ++, += and = act on the number held for the current context,
// which starts at 5.
constexpr ClassWide<int, CounterTag> counter{5};

}  // namespace

// The static names reach the innermost Scope, else the newest context alive, else the
// thread's loose one; a context gone hands "newest" back to the one before it.
TEST(GameContext, TheScopeThenTheNewestThenTheLooseContextIsCurrent) {
    GameContext& loose = GameContext::Current();
    {
        GameContext first;
        EXPECT_EQ(&GameContext::Current(), &first);
        {
            GameContext second;
            EXPECT_EQ(&GameContext::Current(), &second);
            {
                GameContext::Scope in(first);
                EXPECT_EQ(&GameContext::Current(), &first);
            }
            EXPECT_EQ(&GameContext::Current(), &second);
        }
        EXPECT_EQ(&GameContext::Current(), &first);
    }
    EXPECT_EQ(&GameContext::Current(), &loose);
}

TEST(GameContext, ContextsGoneOutOfOrderLeaveTheNewestStillAlive) {
    auto first = std::make_unique<GameContext>();
    auto second = std::make_unique<GameContext>();
    auto third = std::make_unique<GameContext>();
    second.reset();
    EXPECT_EQ(&GameContext::Current(), third.get());
    third.reset();
    EXPECT_EQ(&GameContext::Current(), first.get());
}

TEST(GameContext, AChildTakesOverWhatOptsInAndStartsTheRestFresh) {
    GameContext parent;
    parent.Get<Fresh>().value = 3;
    parent.Get<Carried>().value = "set up";
    GameContext child(parent);
    EXPECT_EQ(child.Get<Fresh>().value, 0);
    EXPECT_EQ(child.Get<Carried>().value, "set up");
    child.Get<Carried>().value = "changed in the child";
    EXPECT_EQ(parent.Get<Carried>().value, "set up");
}

TEST(GameContext, AClassWideValueStartsAtItsDefaultInEachContext) {
    GameContext one;
    ++counter;
    counter += 10;
    // 5 + 1 + 10.
    EXPECT_EQ(*counter, 16);
    {
        GameContext two(one);
        EXPECT_EQ(*counter, 5) << "a class-wide value is never carried over";
        counter = 1;
    }
    EXPECT_EQ(*counter, 16);
}

// Each thread has its own way in: a context current on one is not current on another.
TEST(GameContext, EachThreadReachesItsOwnContext) {
    GameContext here;
    counter = 40;
    int seenThere = -1;
    std::thread([&] {
        GameContext there;
        // Reads the default 5, not the 40 set on the main thread; join() orders this write before
        // the check below.
        seenThere = *counter;
        counter = 2;
    }).join();
    EXPECT_EQ(seenThere, 5);
    EXPECT_EQ(*counter, 40);
}
