#pragma once
// The network's own thread. It holds the timeline of reports the network owes the game
// (each an id and the unscaled game time it falls due) and, when the main thread tells it the
// time, posts every report now due to the main-thread queue, earliest first.
//
// The clock is the game's, not the wall's: the main thread stamps it in with Tick and waits
// until the thread has posted what is due, so a report always lands in the same frame's
// queue however fast a headless run steps.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sched/MainThreadQueue.h"

class AdNetworkWorker {
public:
    using ReportId = uint64_t;
    // Runs on the main thread, from the queue, once per posted report.
    using Deliver = std::function<void(ReportId)>;

    AdNetworkWorker(MainThreadQueuePtr queue, Deliver deliver);
    // Stops and joins the thread; reports still on the timeline are never posted.
    ~AdNetworkWorker();
    AdNetworkWorker(const AdNetworkWorker&) = delete;
    AdNetworkWorker& operator=(const AdNetworkWorker&) = delete;

    // Main thread. Ids must rise with each call; equal due times post in id order.
    void Schedule(ReportId id, double due);
    void Cancel(ReportId id);
    // Main thread. Returns once every report due by `now` has been posted; the result is how
    // many still wait.
    size_t Tick(double now);

private:
    struct Entry {
        double due;
        ReportId id;
    };

    void Run();
    void PostDue(double now);

    MainThreadQueuePtr queue_;
    Deliver deliver_;
    std::mutex mutex_;
    std::condition_variable asked_;     // the thread waits here for a tick or the stop
    std::condition_variable answered_;  // Tick waits here for the thread's answer
    std::vector<Entry> timeline_;       // guarded by mutex_
    double tickTime_ = 0;               // guarded by mutex_
    uint64_t ticksAsked_ = 0;           // guarded by mutex_
    uint64_t ticksAnswered_ = 0;        // guarded by mutex_
    bool stopping_ = false;             // guarded by mutex_
    std::thread thread_;
};
