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
    ++checksStarted_;
    // The worker owns copies of everything it touches: the status as asked, the queue and the
    // callback, so it never reaches back into this object.
    workers_.emplace_back([queue = queue_, found = status, done = std::move(done)]() mutable {
        queue->Post([found, done = std::move(done)] {
            if (done) done(found);
        });
    });
}

void FirebaseApp::WaitForChecks() {
    for (std::thread& worker : workers_) {
        if (worker.joinable()) worker.join();
    }
    workers_.clear();
}
