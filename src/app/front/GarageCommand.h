#pragma once
// `nightsiege garage`: the car-garage game. With a display it opens in the window (playing an
// --input file in it when one is given); without one, or with --headless, it plays the input
// file headless. Either way it then prints every garage key whose value changed. Input files
// are the window's format (see InputScript): "<seconds> click X Y" in window pixels from the
// top left, "<seconds> type TEXT", "<seconds> quit", ...
// Exit codes: 0 played, 2 bad input file, 4 no window and nothing to play headless.
#include <optional>
#include <ostream>
#include <string>

namespace CLI {
class App;
}

struct GarageOptions {
    static constexpr double kMaxAfter = 86400;  // --after: a day of game time at most
    std::optional<std::string> input;       // --input FILE
    std::optional<std::string> screenshot;  // --screenshot FILE (window only)
    double after = 0;                       // --after SECONDS of game time, 0..kMaxAfter
    bool headless = false;                  // --headless: no window even with a display
    int width = 540, height = 960;          // window points; headless, the screen in pixels
    std::optional<std::string> frameReport;  // --frame-report FILE: the frame cost as JSON at exit (window only)
};

CLI::App* AddGarageSubcommand(CLI::App& app, GarageOptions& options);
// Needs the app's environment (store, data folder, settings) installed.
int RunGarageCommand(const GarageOptions& options, std::ostream& out, std::ostream& err);
