#pragma once
// The simulated analytics SDK, one per world (it lives beside the scene, so it survives scene
// loads). The dependency check runs on a worker thread, as the real SDK's task does; its
// answer reaches the caller through the main-thread queue, at the start of a later frame.
//
//   FirebaseApp::CheckAndFixDependenciesAsync(world, [&world](DependencyStatus s) {
//       if (s == DependencyStatus::Available) FirebaseApp::Of(world).SetAnalyticsCollectionEnabled(true);
//   });
//
// The status the check finds is the setting [services] analytics_status
// (read when the SDK is created); tests change `status`.
// Main thread only, except inside the worker.
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/analytics/DependencyStatus.h"
#include "platform/core/WorldSystem.h"
#include "platform/sched/MainThreadQueue.h"

class World;

class FirebaseApp : public WorldSystem {
public:
    using CheckDone = std::function<void(DependencyStatus)>;

    DependencyStatus status;  // what the next check finds; default the setting's value

    explicit FirebaseApp(World& world);
    // Joins the workers; answers not yet drained are dropped with the queue.
    ~FirebaseApp() override;

    static FirebaseApp& Of(World& world);
    // Starts a check on a worker thread; `done` runs once on the main thread in a later frame.
    static void CheckAndFixDependenciesAsync(World& world, CheckDone done);

    void SetAnalyticsCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }
    bool analyticsCollectionEnabled() const { return collectionEnabled_; }
    int checksStarted() const { return checksStarted_; }

    // Blocks until every check started so far has posted its answer (tests, and an orderly
    // shutdown); the answers still run only when the queue is drained.
    void WaitForChecks();
    // Worker threads not joined yet. A worker is joined as soon as its answer has run, so a
    // game that loads its scene again and again does not keep one finished thread per load.
    size_t unjoinedWorkers() const { return workers_->threads.size(); }

private:
    // The workers, shared with the answers in the queue so that an answer can join its own
    // worker, and can tell when the SDK has gone before it ran.
    struct Workers {
        std::vector<std::pair<int, std::thread>> threads;  // by check number
        void Join(int check);
        void JoinAll();
    };

    void StartCheck(CheckDone done);

    MainThreadQueuePtr queue_;
    std::shared_ptr<Workers> workers_ = std::make_shared<Workers>();
    bool collectionEnabled_ = false;
    int checksStarted_ = 0;
};
