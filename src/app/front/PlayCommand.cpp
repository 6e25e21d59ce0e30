#include "app/front/PlayCommand.h"

#include "app/front/FrontEnd.h"
#include "app/Autopilot.h"
#include "app/BenchCommand.h"
#include "app/GameSession.h"
#include "waves/ZombieSpawner.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace {

bool ParseSize(const std::string& text, int& w, int& h) {
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    return w >= 160 && h >= 120 && w <= 16384 && h <= 16384;
}

}  // namespace

CLI::App* AddPlaySubcommand(CLI::App& app, PlayOptions& options) {
    CLI::App* cmd = app.add_subcommand("play", "Play in a window with mouse, keyboard or touch");
    cmd->add_option_function<std::string>(
           "--size",
           [&options](const std::string& s) {
               if (!ParseSize(s, options.width, options.height))
                   throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT, at least 160x120, e.g. 1280x720");
           },
           "Window size in screen points")
        ->type_name("WxH")
        ->default_str("540x960");
    cmd->add_flag("--fullscreen", options.fullscreen, "Start in full screen");
    cmd->add_flag("--autopilot", options.autopilot, "Let the autopilot play in the window");
    CLI::Option* shot = cmd->add_option("--screenshot", options.screenshot, "Write the frame shown at --after as a PNG and exit");
    cmd->add_option("--after", options.after, "Game seconds before the screenshot")->check(CLI::NonNegativeNumber)->needs(shot);
    cmd->add_option("--input", options.input, "Play a file of timed input events (see the README)")->check(CLI::ExistingFile);
    cmd->add_flag("--fixed-step", options.fixedStep, "Every frame is 1/60 s of game time, however long it takes to draw");
    cmd->add_flag("!--no-vsync", options.vsync, "Do not wait for the screen's refresh");
    cmd->add_option("--frame-report", options.frameReport, "Write the frame cost (engine step, drawing, draw calls) as JSON at exit");
    cmd->add_option("--crowd", options.crowd, "Release N zombies round the player as the first night starts (frame-cost figures)")
        ->check(CLI::Range(0, 5000));
    return cmd;
}

int RunPlayCommand(const PlayOptions& options, std::ostream&, std::ostream& err) {
    FrontOptions front;
    front.width = options.width;
    front.height = options.height;
    front.fullscreen = options.fullscreen;
    front.vsync = options.vsync;
    front.fixedStep = options.fixedStep;
    front.screenshot = options.screenshot;
    front.after = options.after;
    front.input = options.input;
    front.frameReport = options.frameReport;
    FrontEnd window(front, err);
    if (int failed = window.Open()) return failed;

    GameSession session;
    std::optional<Autopilot> pilot;
    if (options.autopilot) pilot.emplace(session.world(), Autopilot::Revive::Take);
    bool crowdReleased = options.crowd <= 0;
    window.SetPopulationCounter([](const World&) { return ZombieSpawner::activeZombies; });
    return window.Run(session.world(), [&](World& world) {
        if (pilot) pilot->Tick();
        if (crowdReleased) return;
        // The crowd comes in as the first night's wave begins, as the bench's does.
        ZombieSpawner* spawner = world.FindObjectOfType<ZombieSpawner>();
        if (spawner && spawner->isSpawning) {
            BenchCommand::ReleaseCrowd(world, options.crowd);
            crowdReleased = true;
        }
    });
}
