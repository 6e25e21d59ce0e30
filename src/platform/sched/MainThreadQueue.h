#pragma once
// Work handed from worker threads (HTTP, the simulated SDKs) to the main thread. The world
// drains it at the start of every frame, so game code only ever runs on the main thread.
// Workers hold it by shared_ptr: a report that arrives after the world is gone is dropped.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class MainThreadQueue {
public:
    // Thread-safe. The task runs on the main thread at the start of the next frame.
    void Post(std::function<void()> task);
    // Main thread only: runs every task posted before the call, in posting order.
    // Tasks posted while draining wait for the next drain.
    void Drain();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

using MainThreadQueuePtr = std::shared_ptr<MainThreadQueue>;
