/*
 * Drives the coroutines of a Behaviour frame by frame and checks in which frame each step runs.
 * Walker's routines append "step@frame" to its trail; a test starts one with StartCoroutine, moves
 * the World on with Step or Advance, then compares the trail or looks up a frame with FrameOf. A
 * routine runs to its first wait inside StartCoroutine and resumes in later frames. The tests
 * cover the kinds of wait, nesting, stopping, deactivation, destruction, exceptions and teardown
 * of the World.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Member routines of every kind the game writes, each leaving a trail of "step@frame".
class Walker : public Behaviour {
public:
    std::vector<std::string> trail;
    // Handle of the root routine, for bodies that stop themselves. The test assigns it from
    // StartCoroutine's result, so it is still empty while a body runs to its first wait.
    RoutineHandle self;
    bool gate = false;
    float alpha = 0;

    // frameCount is 0 until the first Step, so steps made inside a StartCoroutine before it read
    // "@0".
    void Mark(const std::string& step) { trail.push_back(step + "@" + std::to_string(time().frameCount)); }

    Routine WaitSeconds(double t) {
        Mark("start");
        // Counts scaled game time, so it stands still while timeScale is 0.
        co_await Seconds{t};
        Mark("end");
    }
    Routine WaitRealSeconds(double t) {
        Mark("start");
        // Counts unscaled time, so it runs on while timeScale is 0.
        co_await RealSeconds{t};
        Mark("end");
    }
    // Leaves n "frame" marks, one per frame, and "done" one frame after the last. Frames(2)
    // started in frame 0 gives frame@0, frame@1, done@2.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Mark("frame");
            co_await NextFrame{};
        }
        Mark("done");
    }
    Routine Forever() {
        for (;;) {
            Mark("tick");
            co_await NextFrame{};
        }
    }
    Routine Child() {
        Mark("child:start");
        co_await NextFrame{};
        co_await NextFrame{};
        Mark("child:end");
    }
    Routine Parent() {
        Mark("parent:start");
        // The child runs to its own first wait within this frame. When it finishes, this body goes
        // on in that same frame, without waiting for another.
        co_await Child();
        Mark("parent:after");
        co_await NextFrame{};
        Mark("parent:end");
    }
    Routine GrandParent() {
        Mark("grand:start");
        co_await Parent();
        Mark("grand:end");
    }
    Routine WaitGate() {
        Mark("start");
        // The condition is read anew on later frames, through this, so the test can open the gate
        // while the routine waits.
        co_await Until{[this] { return gate; }};
        Mark("end");
    }
    // A fade that adds the scaled frame time, as screen fades do.
    Routine Fade() {
        // The sum is tested only after the wait, so "faded" is marked one frame after alpha
        // reaches 1.
        while (alpha < 1.0f) {
            alpha += time().deltaTime;
            co_await NextFrame{};
        }
        Mark("faded");
    }
    Routine StopsItself() {
        Mark("before");
        // This wait lets StartCoroutine return and the test store self; without it the stop below
        // would get an empty handle.
        co_await NextFrame{};
        StopCoroutine(self);
        Mark("stopped");  // the body runs on to its next wait, then ends there
        co_await NextFrame{};
        Mark("never");
    }
    Routine StopsAll() {
        co_await NextFrame{};
        StopAllCoroutines();
        co_await NextFrame{};
        Mark("never");
    }
    Routine DeactivatesOwnObject() {
        co_await NextFrame{};
        gameObject()->SetActive(false);
        // Deactivation ends the routine, but a body that is already running goes on to its next
        // wait, so this mark is still made.
        Mark("deactivated");
        co_await NextFrame{};
        Mark("never");
    }
    Routine DestroysOwnObject() {
        co_await NextFrame{};
        Destroy(gameObject());
        // Destruction waits for the end of the frame, so the object and this trail still exist
        // here.
        Mark("destroy-asked");
        co_await NextFrame{};
        Mark("never");
    }
    Routine ChildStopsRoot() {
        co_await NextFrame{};
        // self is the handle of ParentOfStopper, not of this child. The child then returns without
        // another wait, which would normally resume the parent in the same frame; the stop must
        // prevent that.
        StopCoroutine(self);
        co_return;
    }
    Routine ParentOfStopper() {
        co_await ChildStopsRoot();
        Mark("never");
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    Routine NoWait() {
        Mark("ran");
        co_return;
    }
    Routine StartsAnother() {
        co_await NextFrame{};
        Mark("outer");
        // The new routine makes its first mark inside this call, in the middle of the frame's
        // routine pass.
        StartCoroutine(Frames(1));
    }
};

// Gives the frame of the first mark of a step, or -1 if it was not made. The step must fill the
// whole text before the "@": "end" finds 120 in "end@120" but does not match "child:end@2".
int FrameOf(const std::vector<std::string>& trail, const std::string& step) {
    for (const std::string& s : trail)
        if (s.rfind(step + "@", 0) == 0) return std::stoi(s.substr(step.size() + 1));
    return -1;
}

TEST(Routine, HelloWorldRunsToItsFirstWaitInsideStartCoroutine) {
    World world;
    auto* w = world.CreateGameObject("walker")->AddComponent<Walker>();
    RoutineHandle h = w->StartCoroutine(w->Frames(2));
    EXPECT_TRUE(h);
    EXPECT_TRUE(w->IsRunning(h));
    EXPECT_EQ(w->trail, (std::vector<std::string>{"frame@0"}));
    world.Step();
    world.Step();
    EXPECT_EQ(w->trail, (std::vector<std::string>{"frame@0", "frame@1", "done@2"}));
    EXPECT_FALSE(w->IsRunning(h));
}

TEST(Routine, SecondsResumesOnTheFirstFrameAtOrAfterTheTime) {
    World world;
    auto* w = world.CreateGameObject("walker")->AddComponent<Walker>();
    w->StartCoroutine(w->WaitSeconds(2.0));
    // Three seconds is well past the wait, so a late resume would show up as a wrong frame and not
    // as a missing mark.
    world.Advance(3.0f);
    // Frame 120 is at 2.0000001 s (1/60 as a float is a hair long); frame 119 is short of 2 s.
    EXPECT_EQ(FrameOf(w->trail, "end"), 120);
}

TEST(Routine, SecondsCountsFromTheFrameItWasStarted) {
    World world;
    auto* w = world.CreateGameObject("walker")->AddComponent<Walker>();
    // One frame has passed before the start, so the end moves from frame 120 to 121.
    world.Step();  // t = 1/60
    w->StartCoroutine(w->WaitSeconds(2.0));
    world.Advance(3.0f);
    EXPECT_EQ(FrameOf(w->trail, "start"), 1);
    EXPECT_EQ(FrameOf(w->trail, "end"), 121);
}

TEST(Routine, NextFrameNeverResumesInTheFrameItSuspended) {
    World world;
    auto* w = world.CreateGameObject("walker")->AddComponent<Walker>();
    w->StartCoroutine(w->StartsAnother());
    world.Step();
    world.Step();
    // The routine started during the routine pass of frame 1 waits for frame 2.
    EXPECT_EQ(w->trail, (std::vector<std::string>{"outer@1", "frame@1", "done@2"}));
}

TEST(Routine, StopByHandleLeavesTheOthers) {
    World world;
    auto* w = world.CreateGameObject("walker")->AddComponent<Walker>();
    RoutineHandle a = w->StartCoroutine(w->Forever());
    RoutineHandle b = w->StartCoroutine(w->Frames(100));
    ASSERT_NE(a, b);
    world.Step();
    w->StopCoroutine(a);
    EXPECT_FALSE(w->IsRunning(a));
    EXPECT_TRUE(w->IsRunning(b));
    // Drops the marks of frames 0 and 1, so that what follows comes from the routine left running.
    w->trail.clear();
    world.Step();
    EXPECT_EQ(w->trail, (std::vector<std::string>{"frame@2"}));
    w->StopCoroutine(a);  // a second stop is harmless
    // An empty handle is ignored as well.
    w->StopCoroutine({});
}

TEST(Routine, StopAllEndsEveryRoutineOfTheBehaviourOnly) {
    World world;
    auto* w = world.CreateGameObject("walker")->AddComponent<Walker>();
    auto* other = world.CreateGameObject("other")->AddComponent<Walker>();
    RoutineHandle a = w->StartCoroutine(w->Forever());
    RoutineHandle b = w->StartCoroutine(w->Parent());
    RoutineHandle c = other->StartCoroutine(other->Forever());
    w->StopAllCoroutines();
    EXPECT_FALSE(w->IsRunning(a));
    EXPECT_FALSE(w->IsRunning(b));
    EXPECT_TRUE(other->IsRunning(c));
    w->trail.clear();
    world.Advance(0.5f);
    EXPECT_TRUE(w->trail.empty());
    // The one left is the other walker's.
    EXPECT_EQ(world.scheduler().activeRoutines(), 1u);
}

TEST(Routine, NestedParentResumesInTheFrameTheChildFinishes) {
    World world;
    auto* w = world.CreateGameObject("walker")->AddComponent<Walker>();
    RoutineHandle h = w->StartCoroutine(w->GrandParent());
    // The child's two waits end in frame 2, where the parent goes on at once. The parent's own
    // wait ends in frame 3, and the grandparent finishes there too.
    world.Advance(0.2f);
    EXPECT_EQ(w->trail, (std::vector<std::string>{"grand:start@0", "parent:start@0", "child:start@0", "child:end@2",
                                                  "parent:after@2", "parent:end@3", "grand:end@3"}));
    EXPECT_FALSE(w->IsRunning(h));
}

TEST(Routine, StoppingANestedRoutineStopsTheWholeChain) {
    World world;
    auto* w = world.CreateGameObject("walker")->AddComponent<Walker>();
    RoutineHandle h = w->StartCoroutine(w->GrandParent());
    // The child needs two frames, so after one step all three routines are suspended, and the one
    // handle must end them all.
    world.Step();  // inside the child now
    w->StopCoroutine(h);
    world.Advance(0.2f);
    EXPECT_EQ(w->trail, (std::vector<std::string>{"grand:start@0", "parent:start@0", "child:start@0"}));
}

TEST(Routine, TimeScaleZeroHoldsSecondsAndFadesButNotRealSeconds) {
    World world;
    auto* w = world.CreateGameObject("walker")->AddComponent<Walker>();
    auto* fader = world.CreateGameObject("fader")->AddComponent<Walker>();
    auto* real = world.CreateGameObject("real")->AddComponent<Walker>();
    world.time().timeScale = 0;
    RoutineHandle scaled = w->StartCoroutine(w->WaitSeconds(1.0));
    fader->StartCoroutine(fader->Fade());
    real->StartCoroutine(real->WaitRealSeconds(1.0));
    // Frames still pass at timeScale 0, 600 of them here. The real wait of 1 s ends at frame 60,
    // while the fade adds 0 each time.
    world.Advance(10.0f);
    EXPECT_TRUE(w->IsRunning(scaled));
    EXPECT_EQ(FrameOf(w->trail, "end"), -1);
    EXPECT_EQ(fader->alpha, 0.0f);
    EXPECT_EQ(FrameOf(real->trail, "end"), 60);
    world.time().timeScale = 1;
    world.Advance(1.1f);
    EXPECT_FALSE(w->IsRunning(scaled));
    // The fade resumed on frame 601 and is done on the frame after its sum of float frame
    // times first reaches 1.
    float alpha = 0;
    int frame = 600;
    // Repeats the fade's own float additions instead of assuming 60 of them, since rounding in the
    // sum decides the frame in which it reaches 1.
    while (alpha < 1.0f) {
        alpha += World::kHeadlessFrame;
        ++frame;
    }
    EXPECT_EQ(FrameOf(fader->trail, "faded"), frame + 1);
}

TEST(Routine, UntilResumesOnTheFirstLaterFrameItHolds) {
    World world;
    auto* w = world.CreateGameObject("walker")->AddComponent<Walker>();
    w->StartCoroutine(w->WaitGate());
    // Six frames pass with the gate shut, so the step after it opens is frame 7.
    world.Advance(0.1f);
    EXPECT_EQ(FrameOf(w->trail, "end"), -1);
    w->gate = true;
    world.Step();
    EXPECT_EQ(FrameOf(w->trail, "end"), 7);
}

TEST(Routine, UntilAlreadyTrueStillWaitsForTheNextFrame) {
    World world;
    auto* w = world.CreateGameObject("walker")->AddComponent<Walker>();
    // Even a condition that holds from the start suspends once, so the end comes in frame 1 and
    // not inside StartCoroutine.
    w->gate = true;
    w->StartCoroutine(w->WaitGate());
    EXPECT_EQ(w->trail, (std::vector<std::string>{"start@0"}));
    world.Step();
    EXPECT_EQ(w->trail, (std::vector<std::string>{"start@0", "end@1"}));
}

TEST(Routine, StoppingItselfMidBodyEndsAtTheNextWait) {
    World world;
    auto* w = world.CreateGameObject("walker")->AddComponent<Walker>();
    w->self = w->StartCoroutine(w->StopsItself());
    world.Advance(0.2f);
    EXPECT_EQ(w->trail, (std::vector<std::string>{"before@0", "stopped@1"}));
    EXPECT_FALSE(w->IsRunning(w->self));
    EXPECT_EQ(world.scheduler().activeRoutines(), 0u);
}

TEST(Routine, StopAllFromInsideARoutineIsSafe) {
    World world;
    auto* w = world.CreateGameObject("walker")->AddComponent<Walker>();
    w->StartCoroutine(w->Forever());
    // Started between two endless routines, so the stop has to end neighbours on both sides of the
    // one that is running.
    w->StartCoroutine(w->StopsAll());
    w->StartCoroutine(w->Forever());
    world.Advance(0.2f);
    EXPECT_EQ(FrameOf(w->trail, "never"), -1);
    EXPECT_EQ(world.scheduler().activeRoutines(), 0u);
}

TEST(Routine, ChildStoppingItsRootEndsTheParentToo) {
    World world;
    auto* w = world.CreateGameObject("walker")->AddComponent<Walker>();
    w->self = w->StartCoroutine(w->ParentOfStopper());
    world.Advance(0.2f);
    // Neither body marks anything before the stop, so a single entry would mean the parent was
    // resumed.
    EXPECT_TRUE(w->trail.empty());
    EXPECT_FALSE(w->IsRunning(w->self));
}

TEST(Routine, DeactivatingItsOwnObjectMidBodyIsSafe) {
    World world;
    GameObject* o = world.CreateGameObject("walker");
    auto* w = o->AddComponent<Walker>();
    w->StartCoroutine(w->Forever());
    w->StartCoroutine(w->DeactivatesOwnObject());
    world.Advance(0.2f);
    EXPECT_NE(FrameOf(w->trail, "deactivated"), -1);
    EXPECT_EQ(FrameOf(w->trail, "never"), -1);
    // Deactivation ended the endless routine too, not just the one that asked for it.
    EXPECT_EQ(world.scheduler().activeRoutines(), 0u);
    EXPECT_FALSE(o->activeSelf());
}

TEST(Routine, DestroyingItsOwnObjectMidBodyIsSafe) {
    World world;
    Ref<GameObject> o = world.CreateGameObject("walker");
    auto* w = o->AddComponent<Walker>();
    w->StartCoroutine(w->DestroysOwnObject());
    w->StartCoroutine(w->Forever());
    world.Step();
    EXPECT_FALSE(o);
    EXPECT_EQ(world.scheduler().activeRoutines(), 0u);
    // Runs on for more frames to show that nothing resumes a routine of the destroyed object. w
    // dangles by now and must not be used.
    world.Advance(0.2f);
}

TEST(Routine, StartOnAnInactiveObjectLogsAndReturnsAnEmptyHandle) {
    LogCapture log;
    World world;
    GameObject* o = world.CreateGameObject("Sleeper");
    auto* w = o->AddComponent<Walker>();
    o->SetActive(false);
    // Calling Forever only creates the routine. The empty trail below shows that its body did not
    // run even to the first mark.
    RoutineHandle h = w->StartCoroutine(w->Forever());
    EXPECT_FALSE(h);
    EXPECT_FALSE(w->IsRunning(h));
    EXPECT_TRUE(w->trail.empty());
    EXPECT_TRUE(log.Contains("Coroutine couldn't be started because the game object 'Sleeper' is inactive."));
    EXPECT_EQ(world.scheduler().activeRoutines(), 0u);
}

TEST(Routine, StartOnATemplateLogsAndReturnsAnEmptyHandle) {
    LogCapture log;
    World world;
    // A template counts as inactive here, though nobody called SetActive on it, and gives the same
    // message.
    auto* w = world.CreateTemplate("Prefab")->AddComponent<Walker>();
    EXPECT_FALSE(w->StartCoroutine(w->Forever()));
    EXPECT_TRUE(log.Contains("Coroutine couldn't be started because the game object 'Prefab' is inactive."));
}

TEST(Routine, ARoutineWithoutWaitsFinishesInsideStartCoroutine) {
    World world;
    auto* w = world.CreateGameObject("walker")->AddComponent<Walker>();
    RoutineHandle h = w->StartCoroutine(w->NoWait());
    EXPECT_EQ(w->trail, (std::vector<std::string>{"ran@0"}));
    // The routine has already ended when StartCoroutine returns, so its handle names nothing that
    // runs.
    EXPECT_FALSE(w->IsRunning(h));
    EXPECT_EQ(world.scheduler().activeRoutines(), 0u);
}

TEST(Routine, AThrowingRoutineEndsWithAnErrorAndTheGameGoesOn) {
    LogCapture log;
    World world;
    auto* w = world.CreateGameObject("walker")->AddComponent<Walker>();
    // The throw comes after a wait, so it happens during a frame. It must end this routine and
    // leave the one started next to it running.
    RoutineHandle h = w->StartCoroutine(w->Throws());
    RoutineHandle other = w->StartCoroutine(w->Forever());
    world.Advance(0.1f);
    EXPECT_TRUE(log.Contains("A routine stopped on an exception: boom"));
    EXPECT_FALSE(w->IsRunning(h));
    EXPECT_TRUE(w->IsRunning(other));
}

TEST(Routine, WorldTeardownWithRoutinesInFlightIsClean) {
    World world;
    auto* w = world.CreateGameObject("walker")->AddComponent<Walker>();
    w->StartCoroutine(w->GrandParent());
    w->StartCoroutine(w->WaitSeconds(100));
    // Leaves a nested chain and a long timed wait suspended. There is no expectation to check: the
    // test is that the World's destructor gets through with both in flight.
    world.Step();
}

}  // namespace
