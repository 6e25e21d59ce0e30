/*
 * Checks that work posted to a MainThreadQueue from other threads runs on the thread that calls
 * Drain, in posting order and once. Workers post lambdas that write plain locals of the test, and
 * the main thread drains and then reads them. The later tests take the queue from a World, which
 * drains it at the start of a frame, and hold it beyond the World's life.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/sched/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(MainThreadQueue, HelloWorldPostFromAWorkerRunsOnDrain) {
    MainThreadQueue queue;
    std::thread::id ranOn;
    std::thread worker([&] { queue.Post([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();
    EXPECT_FALSE(queue.empty());
    EXPECT_EQ(ranOn, std::thread::id());  // nothing ran on the worker
    queue.Drain();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(queue.empty());
}

TEST(MainThreadQueue, PostsRunOnlyOnDrainInOrderExactlyOnce) {
    MainThreadQueue queue;
    std::vector<int> ran;
    std::thread worker([&] {
        // i is copied because the tasks run after the loop has ended; ran is a reference that the
        // draining thread alone touches.
        for (int i = 0; i < 500; ++i) queue.Post([&ran, i] { ran.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(ran.empty());
    queue.Drain();
    ASSERT_EQ(ran.size(), 500u);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], i);
    queue.Drain();
    EXPECT_EQ(ran.size(), 500u);
}

TEST(MainThreadQueue, ManyWorkersWhileDrainingLoseAndRepeatNothing) {
    constexpr int kWorkers = 4;
    constexpr int kPosts = 2000;
    MainThreadQueue queue;
    // Starting at -1 lets each worker's first post pass the order check, as 0 - 1 is -1. Order is
    // kept per worker because posts of different workers may interleave.
    std::vector<int> perWorkerLast(kWorkers, -1);
    int total = 0;
    bool ordered = true;
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < kPosts; ++i) {
                queue.Post([&, w, i] {
                    // Drain runs on this thread only, so the plain counters are safe.
                    ordered &= perWorkerLast[static_cast<size_t>(w)] == i - 1;
                    perWorkerLast[static_cast<size_t>(w)] = i;
                    ++total;
                });
            }
            // Counted after the worker's last Post, so once all are counted everything is queued,
            // and the final Drain takes what the loop left.
            ++finished;
        });
    }
    // Drain while they post; bounded by the work, not by a clock.
    for (int rounds = 0; finished.load() < kWorkers && rounds < 10'000'000; ++rounds) queue.Drain();
    for (auto& t : workers) t.join();
    queue.Drain();
    EXPECT_EQ(total, kWorkers * kPosts);
    EXPECT_TRUE(ordered);
}

TEST(MainThreadQueue, TaskPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    int inner = 0;
    // If the inner task ran in the same drain, a task that reposts itself would keep Drain from
    // returning.
    queue.Post([&] { queue.Post([&] { ++inner; }); });
    queue.Drain();
    EXPECT_EQ(inner, 0);
    queue.Drain();
    EXPECT_EQ(inner, 1);
}

class SeesQueue : public Behaviour {
public:
    int* value = nullptr;
    // -1 tells an Update that did not run from one that saw 0.
    int seenInUpdate = -1;
    void Update() override { seenInUpdate = *value; }
};

TEST(MainThreadQueue, TheWorldDrainsAtTheStartOfEveryFrame) {
    World world;
    int value = 0;
    auto* s = world.CreateGameObject("s")->AddComponent<SeesQueue>();
    s->value = &value;
    MainThreadQueuePtr queue = world.mainThreadQueue();
    std::thread worker([queue, &value] { queue->Post([&value] { value = 42; }); });
    worker.join();
    EXPECT_EQ(value, 0);
    world.Step();
    EXPECT_EQ(value, 42);
    EXPECT_EQ(s->seenInUpdate, 42);  // the frame's Update already saw it
}

TEST(MainThreadQueue, AWorkerHoldingTheQueueOutlivesTheWorldSafely) {
    MainThreadQueuePtr queue;
    {
        World world;
        queue = world.mainThreadQueue();
    }
    queue->Post([] {});  // the report arrives after the world has gone: dropped, no crash
    // With no world left to drain it, the task stays queued and does not run.
    EXPECT_FALSE(queue->empty());
}

}  // namespace
