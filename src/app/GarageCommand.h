#pragma once
// `nightsiege garage [--input FILE]`: the car-garage game. Headless it plays an input file of
// timed taps ("<seconds> click X Y" in pixels from the top left of a 1080 x 1920 screen,
// "<seconds> type TEXT" into the last tapped text field, "<seconds> quit"; '#' starts a
// comment) and prints every garage key whose value changed.
#include <ostream>
#include <string>

namespace CLI {
class App;
}

struct GarageOptions {
    std::string input;  // --input FILE
};

CLI::App* AddGarageSubcommand(CLI::App& app, GarageOptions& options);
int RunGarageCommand(const GarageOptions& options, std::ostream& out, std::ostream& err);
