#pragma once
// `nightsiege icon [--garage] [--size N] FILE`: writes the desktop menu's icon of the zombie
// game (or of the car garage) as a PNG of N x N pixels. The build renders the installed icons
// with it; it never opens the data folder, so it runs on a build machine as on a player's.
//
// Results: 0 written; 4 the file could not be written (the reason is shown); 105 a size out
// of range, said with the range.
#include <ostream>
#include <string>

namespace CLI {
class App;
}

struct IconOptions {
    bool garage = false;  // the car garage's icon instead of the zombie game's
    int size = 256;       // pixels a side, 16..1024
    std::string file;     // where the PNG goes; replaced whole
};

CLI::App* AddIconSubcommand(CLI::App& app, IconOptions& options);

// Quiet on success: the build runs it for every size.
int RunIconCommand(const IconOptions& options, std::ostream& err);
