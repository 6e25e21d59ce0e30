#pragma once
// Plays a recorded run (RunRecording) into a game's World frame by frame and checks each
// recorded state hash as the frames come: the headless `nightsiege replay` and the window's
// `play --replay` both step through one of these.
//
//   RecordingPlayer player(recording, session.world());
//   for (long long f = 1; f <= recording.totalFrames; ++f) {
//       float dt;
//       if (auto d = player.Before(f, dt)) return *d;   // the inputs given, dt the frame time
//       world.Step(dt);
//       if (auto d = player.After(f)) return *d;
//   }
//   if (auto d = player.Finish()) return *d;
#include "app/recordings/InputRecorder.h"
#include "app/report/RunObserver.h"
#include "app/recordings/RunRecording.h"
#include "app/recordings/StateHash.h"

#include <optional>
#include <string>

class World;

struct Divergence {
    int night = 0;            // 0: the first day
    long long frame = 0;
    std::string what;

    // "differs in night 2 at frame 6180 (the state differs)"
    std::string Text() const;
};

class RecordingPlayer {
public:
    RecordingPlayer(const RunRecording& recording, World& world);
    RecordingPlayer(const RecordingPlayer&) = delete;
    RecordingPlayer& operator=(const RecordingPlayer&) = delete;

    // Gives the inputs recorded before `frame` and sets the time to step it by.
    std::optional<Divergence> Before(long long frame, float& dt);
    // Checks the hashes due after `frame` was stepped.
    std::optional<Divergence> After(long long frame);
    // After the last frame: a recorded hash still unchecked means the recording went on.
    std::optional<Divergence> Finish() const;
    // Nights whose end was recorded.
    int nights() const;

private:
    const RunRecording& recording_;
    World& world_;
    RunObserver observer_;
    InputPlayer inputs_;
    StateHash::Tracker tracker_;
    size_t nextFrame_ = 0, nextHash_ = 0;
    float dt_;
};
