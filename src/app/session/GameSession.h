#pragma once
// One headless game: a World with the game scene loaded, stepped at the fixed headless frame
// of 1/60 s. The preference store, data folder, settings and random seed are whatever the
// caller installed (the app's environment, or a test's).
#include "platform/core/World.h"

#include <memory>

class GameSession {
public:
    static constexpr float kFrame = World::kHeadlessFrame;

    // A new world (so every class-wide value starts at its default, whatever an earlier
    // session in this process left), with the game scene loaded.
    GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    World& world() { return *world_; }
    void Step() {
        world_->Step(kFrame);
        ++frames_;
    }
    // Game seconds stepped so far.
    double gameSeconds() const { return frames_ * static_cast<double>(kFrame); }

    // Clears the settings that would make the game reach the network (the country lookup), so
    // a simulated run stays offline and the same seed gives the same run. The window keeps them.
    static void StayOffline();

private:
    std::unique_ptr<World> world_;
    long long frames_ = 0;
};
