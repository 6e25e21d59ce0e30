#pragma once
// `nightsiege play`: the game in a window, played by a person with mouse, keyboard and touch
// (or by the autopilot with --autopilot), resuming from the data folder. --screenshot FILE
// --after S writes the frame shown at S seconds of game time as a PNG and exits 0; --input
// FILE plays a file of timed input events (see InputScript). Exit codes: 0 played or shot,
// 2 bad arguments or input file, 4 no window could be opened.
#include <optional>
#include <ostream>
#include <string>

namespace CLI {
class App;
}

struct PlayOptions {
    int width = 540, height = 960;              // --size WxH, window points; the screens are laid out for a portrait phone
    bool fullscreen = false;                    // --fullscreen
    bool autopilot = false;                     // --autopilot
    std::optional<std::string> screenshot;      // --screenshot FILE
    double after = 0;                           // --after SECONDS of game time, >= 0
    std::optional<std::string> input;           // --input FILE
    bool fixedStep = false;                     // --fixed-step: every frame is 1/60 s of game time
    bool vsync = true;                          // --no-vsync turns it off
    std::optional<std::string> frameReport;     // --frame-report FILE: the frame cost as JSON at exit
    int crowd = 0;                              // --crowd N: N zombies round the player when the first night starts
};

CLI::App* AddPlaySubcommand(CLI::App& app, PlayOptions& options);

// Needs the app's environment (store, data folder, settings, seed) installed.
int RunPlayCommand(const PlayOptions& options, std::ostream& out, std::ostream& err);
