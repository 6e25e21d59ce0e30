#pragma once
// `nightsiege replay FILE`: plays a recorded run (simulate --record) again, headless, and
// checks it is the same game. The run starts from the recorded seed, settings, store and save
// file in a temporary data folder of its own (the player's folder is never opened), the
// recorded inputs are given at their frames, and every recorded state hash must come out equal.
//
// The whole file is read and checked before a frame is played: a file of another game version,
// of another format, damaged or cut short is refused with a message, never half-played.
//   0  every hash equal: "replay: the same game: N nights, F frames, H hashes equal"
//   1  the run went another way: "replay: differs in night N at frame F (...)"
//   2  the file was refused, or no temporary folder could be made
#include <ostream>
#include <string>

namespace CLI {
class App;
}

struct ReplayOptions {
    std::string file;  // the recording to play
};

CLI::App* AddReplaySubcommand(CLI::App& app, ReplayOptions& options);

// Installs its own environment (log, folder, store); call it with none installed.
int RunReplayCommand(const ReplayOptions& options, std::ostream& out, std::ostream& err);
