#include "platform/analytics/FirebaseApp.h"

#include "platform/core/World.h"
#include "platform/store/Settings.h"

// A status name the settings did not check (set in code) counts as the catch-all failure.
FirebaseApp::FirebaseApp(World& world)
    : status(ParseDependencyStatus(Settings::Current().analyticsStatus).value_or(DependencyStatus::UnavailableOther)),
      queue_(world.mainThreadQueue()) {}

FirebaseApp::~FirebaseApp() { WaitForChecks(); }

FirebaseApp& FirebaseApp::Of(World& world) { return world.system<FirebaseApp>(); }

void FirebaseApp::CheckAndFixDependenciesAsync(World& world, CheckDone done) { Of(world).StartCheck(std::move(done)); }

void FirebaseApp::StartCheck(CheckDone done) {
    const int check = ++checksStarted_;
    // The worker owns copies of everything it touches: the status as asked, the queue and the
    // callback, so it never reaches back into this object.
    std::weak_ptr<Workers> workers = workers_;
    std::thread worker([queue = queue_, found = status, done = std::move(done), workers, check]() mutable {
        queue->Post([found, done = std::move(done), workers, check] {
            if (done) done(found);
            // Posting was the worker's last act: it has ended, or is about to.
            if (std::shared_ptr<Workers> owner = workers.lock()) owner->Join(check);
        });
    });
    workers_->threads.emplace_back(check, std::move(worker));
}

void FirebaseApp::WaitForChecks() { workers_->JoinAll(); }

void FirebaseApp::Workers::Join(int check) {
    for (auto it = threads.begin(); it != threads.end(); ++it) {
        if (it->first != check) continue;
        if (it->second.joinable()) it->second.join();
        threads.erase(it);
        return;
    }
}

void FirebaseApp::Workers::JoinAll() {
    for (auto& [check, thread] : threads) {
        if (thread.joinable()) thread.join();
    }
    threads.clear();
}
