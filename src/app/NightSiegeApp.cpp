#include "app/NightSiegeApp.h"

#include <CLI/CLI.hpp>

#include <iostream>

int RunNightSiege(int argc, char** argv) {
    CLI::App app{"Night Siege: survive the nights, defend the base."};
    app.set_version_flag("--version", std::string("nightsiege ") + NIGHTSIEGE_VERSION);
    CLI11_PARSE(app, argc, argv);
    if (argc <= 1) std::cout << app.help();
    return 0;
}
