#pragma once
// `nightsiege play`: the game in a window, played by a person with mouse, keyboard and touch
// (or by the autopilot with --autopilot), resuming from the data folder. --screenshot FILE
// --after S writes the frame shown at S seconds of game time as a PNG and exits 0; --input
// FILE plays a file of timed input events (see InputScript). Exit codes: 0 played or shot,
// 2 bad arguments or input file, 4 no window could be opened.
//
// Every game the window plays is written down (RunRecording) into replays/ in the data folder,
// the last ten kept, and with --record FILE also to FILE. --replay FILE shows a recording in the
// window instead (RunPlayReplay): in a temporary folder of its own, from the recording alone,
// the person's input reaching only the pause panel; it checks the hashes as `nightsiege replay`
// does and exits as it does (0 the same game, 1 it went another way, 2 refused).
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace CLI {
class App;
}

struct PlayOptions {
    static constexpr double kMaxAfter = 86400;  // --after: a day of game time at most
    static constexpr int kMaxCrowd = 5000;      // --crowd: past this a frame takes seconds
    int width = 540, height = 960;              // --size WxH, window points; the screens are laid out for a portrait phone
    bool fullscreen = false;                    // --fullscreen
    bool autopilot = false;                     // --autopilot
    std::optional<std::string> screenshot;      // --screenshot FILE
    double after = 0;                           // --after SECONDS of game time, 0..kMaxAfter
    std::optional<std::string> input;           // --input FILE
    bool fixedStep = false;                     // --fixed-step: every frame is 1/60 s of game time
    bool vsync = true;                          // --no-vsync turns it off
    std::optional<std::string> frameReport;     // --frame-report FILE: the frame cost as JSON at exit
    int crowd = 0;                              // --crowd N: N zombies round the player when the first night starts; the frame report then covers the fight only
    float crowdDistance = 0;                    // --crowd-distance M: all of them M metres away; 0 = the bench's rings
    std::optional<std::string> record;          // --record FILE: the game written down there too
    std::optional<std::string> replay;          // --replay FILE: show a recording instead of playing
    // Where the game starts from, for the recording (the app fills these from its own options).
    unsigned long long seed = 1;
    std::optional<std::filesystem::path> configFile;
    std::vector<std::string> overrides;
};

CLI::App* AddPlaySubcommand(CLI::App& app, PlayOptions& options);

// Needs the app's environment (store, data folder, settings, seed) installed.
int RunPlayCommand(const PlayOptions& options, std::ostream& out, std::ostream& err);

// `play --replay FILE`; installs its own environment, so call it with none installed.
int RunPlayReplay(const PlayOptions& options, std::ostream& out, std::ostream& err);
