#pragma once
// Sets a game up to play a recorded run: reads and checks the whole file (RunRecording::Parse),
// lays the recorded settings and save file into a temporary data folder of its own, opens the
// app's environment there with the recorded seed and overrides, and fills the store as it was.
// The player's data folder is never opened. Used by `nightsiege replay` and `play --replay`.
#include "app/session/AppEnvironment.h"
#include "app/recordings/RunRecording.h"
#include "platform/store/ScratchFolder.h"

#include <optional>
#include <string>

class ReplaySetup {
public:
    ReplaySetup() = default;
    ReplaySetup(const ReplaySetup&) = delete;
    ReplaySetup& operator=(const ReplaySetup&) = delete;

    // Nullopt when set up; else why not ("FILE refused: the file ends before ..."), and nothing
    // of a game has been started.
    std::optional<std::string> Open(const std::string& file);
    const RunRecording& recording() const { return *recording_; }

private:
    std::optional<RunRecording> recording_;
    ScratchFolder folder_{"nightsiege-replay"};
    AppEnvironment env_;
};
