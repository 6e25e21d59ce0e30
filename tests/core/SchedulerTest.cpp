/*
 * Checks delayed calls, repeating calls and coroutines that behaviours hand to the world's
 * scheduler. Tests schedule methods of a counting behaviour, move time on with Step or Advance,
 * and compare call counts or the frames on which calls ran. Without an explicit step length,
 * Advance uses frames of 1/60 s, which the expected frame numbers rely on. Scheduled work belongs
 * to one behaviour: it is dropped when the object is deactivated or the behaviour destroyed, but
 * kept when just the component is disabled.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts its methods' calls and remembers the frame and game time of each.
class Timers : public Behaviour {
public:
    std::vector<int> aFrames;
    std::vector<double> aTimes;
    // Game time of the frame before each call, used to prove that the call could not have come a
    // frame earlier.
    std::vector<double> aPreviousFrameTimes;
    int b = 0;
    int ticks = 0;

    void A() {
        aFrames.push_back(time().frameCount);
        aTimes.push_back(time().timeAsDouble);
        aPreviousFrameTimes.push_back(time().timeAsDouble - time().deltaTime);
    }
    void B() { ++b; }
    void Tick() { ++ticks; }
    // Schedules itself again with no delay: one call per frame, never two in one pass.
    void Again() {
        aFrames.push_back(time().frameCount);
        Invoke(&Timers::Again, 0);
    }
    // Cancels its own repeating invocation on the third call.
    void SelfCancelling() {
        // The cancel happens while the call itself is running, so the scheduler must not queue a
        // fourth one after this method returns.
        if (++ticks == 3) CancelInvoke(&Timers::SelfCancelling);
    }
    // Never finishes by itself, so it runs until the scheduler drops it. The count goes up before
    // the first wait, which means that starting the routine already adds one.
    Routine Count() {
        for (;;) {
            ++routineTicks;
            co_await NextFrame{};
        }
    }
    // Kept apart from ticks, so a test can follow a routine and invocations at once.
    int routineTicks = 0;
};

// Schedules A with no delay from inside its Update on one chosen frame.
class InvokesFromUpdate : public Timers {
public:
    int onFrame = 3;
    void Update() override {
        // Matches on a single frame, so exactly one call is queued however long the test runs.
        if (time().frameCount == onFrame) Invoke(&Timers::A, 0);
    }
};

TEST(Scheduler, HelloWorldInvokeRunsOnceAfterItsDelay) {
    World world;
    auto* t = world.CreateGameObject("timer")->AddComponent<Timers>();
    t->Invoke(&Timers::B, 0.5f);
    // 0.4 s is short of the 0.5 s delay; the next 0.2 s brings the total to 0.6 s and past it. The
    // 2 s after that show that a one-shot does not repeat.
    world.Advance(0.4f);
    EXPECT_EQ(t->b, 0);
    world.Advance(0.2f);
    EXPECT_EQ(t->b, 1);
    world.Advance(2.0f);
    EXPECT_EQ(t->b, 1);
}

TEST(Scheduler, ZeroDelayFromUpdateRunsOnTheNextFrame) {
    World world;
    auto* t = world.CreateGameObject("timer")->AddComponent<InvokesFromUpdate>();
    world.Advance(0.2f);
    // Queued during frame 3, the call must wait for frame 4 even though its delay is zero.
    EXPECT_EQ(t->aFrames, (std::vector<int>{4}));
}

TEST(Scheduler, ZeroDelayBetweenFramesRunsOnTheNextStep) {
    World world;
    auto* t = world.CreateGameObject("timer")->AddComponent<Timers>();
    world.Advance(0.1f);  // 6 frames
    t->Invoke(&Timers::A, 0);
    // Invoke only queues: even with zero delay nothing runs inside the call itself.
    EXPECT_EQ(t->aFrames.size(), 0u);
    world.Step();
    EXPECT_EQ(t->aFrames, (std::vector<int>{7}));
}

TEST(Scheduler, ZeroDelayFromAnInvokedMethodWaitsForTheNextFrame) {
    World world;
    auto* t = world.CreateGameObject("timer")->AddComponent<Timers>();
    t->Invoke(&Timers::Again, 0);
    for (int i = 0; i < 4; ++i) world.Step();
    // One call per step. If a call queued during the pass ran in that same pass, a frame number
    // would repeat or the pass would never end.
    EXPECT_EQ(t->aFrames, (std::vector<int>{1, 2, 3, 4}));
}

TEST(Scheduler, RepeatingInvokeFiresEverySecond) {
    World world;
    auto* t = world.CreateGameObject("timer")->AddComponent<Timers>();
    t->InvokeRepeating(&Timers::A, 1.0f, 1.0f);
    world.Advance(10.0f);  // 600 frames of 1/60 s
    ASSERT_EQ(t->aFrames.size(), 10u);
    for (size_t i = 0; i < t->aFrames.size(); ++i) {
        double second = static_cast<double>(i + 1);
        // The first frame at or after the whole second: this one reached it, the one before did not.
        EXPECT_GE(t->aTimes[i] + 1e-6, second) << "call " << i;
        EXPECT_LT(t->aPreviousFrameTimes[i], second) << "call " << i;
        // 1/60 s as a float is a hair over 1/60, so frame 60 * k is the first at or after k s.
        EXPECT_EQ(t->aFrames[i], 60 * static_cast<int>(i + 1)) << "call " << i;
    }
}

TEST(Scheduler, RepeatingInvokeDoesNotDriftWhenFramesOvershoot) {
    World world;
    auto* t = world.CreateGameObject("timer")->AddComponent<Timers>();
    // Due times have to advance from the previous due time, not from the frame that ran the call.
    // The first call is due at 0.25 s and runs at 0.3 s; the next stays due at 0.5 s, frame 5.
    // Counting from 0.3 s would make it 0.55 s, frame 6.
    t->InvokeRepeating(&Timers::A, 0.25f, 0.25f);
    world.Advance(3.0f, 0.1f);  // every due time falls between frames
    // Due at 0.25, 0.5, ... 3.0: each runs on the first 0.1 s frame at or after it.
    ASSERT_EQ(t->aFrames.size(), 12u);
    EXPECT_EQ(t->aFrames[0], 3);   // 0.3 s
    EXPECT_EQ(t->aFrames[1], 5);   // 0.5 s
    EXPECT_EQ(t->aFrames[2], 8);   // 0.8 s
    EXPECT_EQ(t->aFrames[3], 10);  // 1.0 s
    EXPECT_EQ(t->aFrames[11], 30); // 3.0 s
}

TEST(Scheduler, CancellingOneMethodLeavesTheOthers) {
    World world;
    auto* t = world.CreateGameObject("timer")->AddComponent<Timers>();
    t->InvokeRepeating(&Timers::B, 0.5f, 0.5f);
    t->InvokeRepeating(&Timers::Tick, 0.5f, 0.5f);
    world.Advance(1.0f);
    // Due at 0.5 s and 1.0 s, so both methods have run twice.
    EXPECT_EQ(t->b, 2);
    EXPECT_EQ(t->ticks, 2);
    t->CancelInvoke(&Timers::B);
    EXPECT_FALSE(t->IsInvoking(&Timers::B));
    EXPECT_TRUE(t->IsInvoking(&Timers::Tick));
    // Without an argument the question covers all methods of the behaviour, and Tick is still
    // scheduled.
    EXPECT_TRUE(t->IsInvoking());
    world.Advance(1.0f);
    EXPECT_EQ(t->b, 2);
    EXPECT_EQ(t->ticks, 4);
    // Without an argument everything scheduled on this behaviour is cancelled.
    t->CancelInvoke();
    EXPECT_FALSE(t->IsInvoking());
    world.Advance(1.0f);
    EXPECT_EQ(t->ticks, 4);
}

TEST(Scheduler, CancellingOnOneBehaviourLeavesAnotherBehavioursSameMethod) {
    World world;
    auto* first = world.CreateGameObject("first")->AddComponent<Timers>();
    auto* second = world.CreateGameObject("second")->AddComponent<Timers>();
    first->InvokeRepeating(&Timers::B, 0.5f, 0.5f);
    second->InvokeRepeating(&Timers::B, 0.5f, 0.5f);
    // Both objects use the same method pointer, so cancelling has to match the behaviour as well
    // as the method.
    first->CancelInvoke(&Timers::B);
    world.Advance(1.0f);
    EXPECT_EQ(first->b, 0);
    EXPECT_EQ(second->b, 2);
}

TEST(Scheduler, IsInvokingIsTrueUntilAOneShotHasRun) {
    World world;
    auto* t = world.CreateGameObject("timer")->AddComponent<Timers>();
    EXPECT_FALSE(t->IsInvoking(&Timers::B));
    t->Invoke(&Timers::B, 0.5f);
    EXPECT_TRUE(t->IsInvoking(&Timers::B));
    EXPECT_FALSE(t->IsInvoking(&Timers::Tick));
    world.Advance(0.6f);
    EXPECT_FALSE(t->IsInvoking(&Timers::B));
    EXPECT_FALSE(t->IsInvoking());
}

TEST(Scheduler, RepeatingInvokeCanCancelItselfFromInside) {
    World world;
    auto* t = world.CreateGameObject("timer")->AddComponent<Timers>();
    t->InvokeRepeating(&Timers::SelfCancelling, 0.1f, 0.1f);
    // Room for about twenty calls, of which three may happen.
    world.Advance(2.0f);
    EXPECT_EQ(t->ticks, 3);
    EXPECT_FALSE(t->IsInvoking());
}

TEST(Scheduler, DeactivatingTheObjectStopsInvocationsAndRoutines) {
    World world;
    GameObject* o = world.CreateGameObject("timer");
    auto* t = o->AddComponent<Timers>();
    t->InvokeRepeating(&Timers::B, 0.1f, 0.1f);
    RoutineHandle h = t->StartCoroutine(t->Count());
    world.Advance(0.5f);
    // Remembered so that the final checks can show that neither counter moved after deactivation.
    int b = t->b, ticks = t->routineTicks;
    EXPECT_GT(b, 0);
    EXPECT_GT(ticks, 0);
    o->SetActive(false);
    // Checked before any further step: the work is dropped within SetActive, not on the next
    // frame.
    EXPECT_FALSE(t->IsInvoking());
    EXPECT_FALSE(t->IsRunning(h));
    world.Advance(0.5f);
    o->SetActive(true);  // nothing comes back on its own
    world.Advance(0.5f);
    EXPECT_EQ(t->b, b);
    EXPECT_EQ(t->routineTicks, ticks);
}

TEST(Scheduler, DeactivatingAParentStopsTheChildsInvocations) {
    World world;
    GameObject* parent = world.CreateGameObject("parent");
    auto* t = world.CreateGameObject("child", parent->transform())->AddComponent<Timers>();
    t->InvokeRepeating(&Timers::B, 0.1f, 0.1f);
    // The child's own active flag is not touched; being inactive through its parent is enough to
    // drop its calls.
    parent->SetActive(false);
    EXPECT_FALSE(t->IsInvoking());
    world.Advance(0.5f);
    EXPECT_EQ(t->b, 0);
}

TEST(Scheduler, DisablingTheComponentKeepsInvocationsAndRoutines) {
    World world;
    auto* t = world.CreateGameObject("timer")->AddComponent<Timers>();
    t->InvokeRepeating(&Timers::B, 0.1f, 0.1f);
    RoutineHandle h = t->StartCoroutine(t->Count());
    // Unlike deactivating the object, this must leave both kinds of work running.
    t->SetEnabled(false);
    world.Advance(1.0f);
    EXPECT_EQ(t->b, 10);
    EXPECT_TRUE(t->IsRunning(h));
    // One pass at the start plus one for each of the 60 frames in a second.
    EXPECT_EQ(t->routineTicks, 61);  // the first pass ran inside StartCoroutine
}

TEST(Scheduler, InvokeOnAnInactiveObjectIsIgnoredWithAWarning) {
    LogCapture log;
    World world;
    GameObject* o = world.CreateGameObject("sleeper");
    auto* t = o->AddComponent<Timers>();
    o->SetActive(false);
    t->Invoke(&Timers::B, 0);
    EXPECT_FALSE(t->IsInvoking());
    EXPECT_TRUE(log.Contains("Invoke on inactive object 'sleeper' ignored; activate it first."));
    // Activating afterwards shows that the call was discarded, not put off until the object woke.
    o->SetActive(true);
    world.Advance(1.0f);
    EXPECT_EQ(t->b, 0);
}

TEST(Scheduler, DestroyedBehaviourIsNeverCalledAgain) {
    World world;
    GameObject* o = world.CreateGameObject("timer");
    auto* t = o->AddComponent<Timers>();
    t->InvokeRepeating(&Timers::B, 0.1f, 0.1f);
    t->Invoke(&Timers::Tick, 1.0f);
    t->StartCoroutine(t->Count());
    // Takes effect at the end of the step below; after that step t points to freed memory and must
    // not be used.
    world.Destroy(o);
    world.Step();
    // These totals cover the whole world, which holds no other scheduled work in this test.
    EXPECT_EQ(world.scheduler().pendingInvocations(), 0u);
    EXPECT_EQ(world.scheduler().activeRoutines(), 0u);
    world.Advance(2.0f);  // AddressSanitizer reports any call into the freed behaviour
}

// Schedules work on itself while it is being torn down.
class SchedulesWhileDying : public Timers {
public:
    // Both hooks run during teardown, so clearing the scheduler once before them would miss what
    // they add.
    void OnDisable() override { StartCoroutine(Count()); }
    void OnDestroy() override {
        Invoke(&Timers::B, 0);
        InvokeRepeating(&Timers::Tick, 0.1f, 0.1f);
    }
};

TEST(Scheduler, WorkScheduledDuringDestructionNeverRuns) {
    World world;
    GameObject* o = world.CreateGameObject("dying");
    o->AddComponent<SchedulesWhileDying>();
    world.Step();
    world.Destroy(o);
    world.Step();
    EXPECT_EQ(world.scheduler().pendingInvocations(), 0u);
    EXPECT_EQ(world.scheduler().activeRoutines(), 0u);
    world.Advance(1.0f);  // AddressSanitizer reports any call into the freed behaviour
}

TEST(Scheduler, WorkScheduledWhenADestroyedComponentGoesNeverRuns) {
    World world;
    GameObject* o = world.CreateGameObject("keeps");
    auto* dying = o->AddComponent<SchedulesWhileDying>();
    world.Step();
    // Only the component goes and its object stays active, so an inactive object can't be the
    // reason the work is dropped.
    world.Destroy(dying);
    world.Step();
    EXPECT_EQ(world.scheduler().pendingInvocations(), 0u);
    EXPECT_EQ(world.scheduler().activeRoutines(), 0u);
    world.Advance(1.0f);
}

TEST(Scheduler, InvocationsPauseWithTimeScaleZero) {
    World world;
    auto* t = world.CreateGameObject("timer")->AddComponent<Timers>();
    t->Invoke(&Timers::B, 0.5f);
    // Game time stands still at scale 0, and with it the wait for the due time. The full 0.5 s is
    // still to come after the pause, so 0.6 s at normal scale is enough to fire the call.
    world.time().timeScale = 0;
    world.Advance(5.0f);
    EXPECT_EQ(t->b, 0);
    world.time().timeScale = 1;
    world.Advance(0.6f);
    EXPECT_EQ(t->b, 1);
}

}  // namespace
