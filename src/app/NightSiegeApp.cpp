#include "app/NightSiegeApp.h"

#include "app/session/AppEnvironment.h"
#include "app/commands/BenchCommand.h"
#include "app/commands/DataCommand.h"
#include "app/commands/ForecastCommand.h"
#include "app/commands/IconCommand.h"
#include "app/commands/ReplayCommand.h"
#include "app/commands/ReportCommand.h"
#include "app/front/GarageCommand.h"
#include "app/commands/SimulateCommand.h"
#include "app/front/PlayCommand.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>
#include <system_error>

namespace {

// An empty folder name would quietly fall back to the player's real folder.
std::string NotEmptyFolder(const std::string& value) {
    return value.empty() ? "an empty name is not a folder" : std::string();
}

// Every seed gives its own game: one that does not fit in 64 bits is refused, never clamped.
std::string WholeSeed(const std::string& value) {
    unsigned long long seed = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
    if (value.empty() || error != std::errc{} || end != value.data() + value.size()) {
        return "must be a whole number from 0 to 18446744073709551615, not " + value;
    }
    return {};
}

void AddGlobalOptions(CLI::App& app, AppOptions& options) {
    app.add_option("--data-dir", options.dataDir, "Folder of the player's data (default: $NIGHTSIEGE_DATA_DIR, "
                                                  "then $XDG_DATA_HOME/nightsiege, then ~/.local/share/nightsiege)")
        ->check(NotEmptyFolder);
    app.add_option("--config", options.config, "Settings file to use instead of nightsiege.toml in the data folder");
    app.add_option("--set", options.overrides, "Override one setting, e.g. --set ads.network.fill_rate=0.5")
        ->type_name("KEY=VALUE");
    app.add_option("--seed", options.seed, "Seed of the game's random generator")->capture_default_str()->check(WholeSeed);
    app.add_flag("--verbose", options.verbose,
                 "Every log line on the terminal too (by default warnings and errors; all lines go to "
                 "nightsiege.log in the data folder)");
}

}  // namespace

int RunNightSiege(int argc, char** argv) {
    // Named, not called by its path: the usage line (and the manual page made from it) reads
    // the same wherever the program lies.
    CLI::App app{"Night Siege: survive the nights of zombie waves, build the base by day.", "nightsiege"};
    app.set_version_flag("--version", std::string("nightsiege ") + NIGHTSIEGE_VERSION);
    app.fallthrough();
    AppOptions options;
    AddGlobalOptions(app, options);
    app.require_subcommand(0, 1);

    bool dataJson = false;
    CLI::App* data = app.add_subcommand("data", "Show the saved progress: every preference, decoded, and the placed defences");
    data->add_flag("--json", dataJson, "One JSON document instead of text");

    SimulateOptions simulateOptions;
    CLI::App* simulate = AddSimulateSubcommand(app, simulateOptions);
    PlayOptions playOptions;
    CLI::App* play = AddPlaySubcommand(app, playOptions);
    BenchOptions benchOptions;
    CLI::App* bench = AddBenchSubcommand(app, benchOptions);

    ReplayOptions replayOptions;
    CLI::App* replay = AddReplaySubcommand(app, replayOptions);

    ReportOptions reportOptions;
    CLI::App* report = AddReportSubcommand(app, reportOptions);

    ForecastOptions forecastOptions;
    CLI::App* forecast = AddForecastSubcommand(app, forecastOptions);

    GarageOptions garageOptions;
    CLI::App* garage = AddGarageSubcommand(app, garageOptions);

    IconOptions iconOptions;
    CLI::App* icon = AddIconSubcommand(app, iconOptions);

    CLI11_PARSE(app, argc, argv);

    if (app.get_subcommands().empty()) {
        std::cout << app.help();
        return 0;
    }
    // The menu icon is drawn at build time: no data folder is opened for it.
    if (icon->parsed()) return RunIconCommand(iconOptions, std::cerr);
    // A replay plays in a folder of its own, from the recording alone: the player's is never opened.
    if (replay->parsed()) return RunReplayCommand(replayOptions, std::cout, std::cerr);
    if (play->parsed() && playOptions.replay) return RunPlayReplay(playOptions, std::cout, std::cerr);
    // So does the report: each run plays in a fresh temporary folder.
    if (report->parsed()) {
        reportOptions.firstSeed = options.seed;
        if (options.config) reportOptions.configFile = *options.config;
        reportOptions.overrides = options.overrides;
        return RunReportCommand(reportOptions, std::cout, std::cerr);
    }
    simulateOptions.seed = options.seed;
    if (options.config) simulateOptions.configFile = *options.config;
    simulateOptions.overrides = options.overrides;
    playOptions.seed = options.seed;
    if (options.config) playOptions.configFile = *options.config;
    playOptions.overrides = options.overrides;
    AppEnvironment env;
    // The viewer and the forecast only read the folder: they take no lock and never write.
    const auto use = data->parsed()       ? AppEnvironment::Use::Read
                     : forecast->parsed() ? AppEnvironment::Use::Look
                                          : AppEnvironment::Use::Play;
    if (auto error = env.Open(options, use)) {
        std::cerr << "nightsiege: " << *error << '\n';
        return 2;
    }
    if (data->parsed()) return RunDataCommand(std::cout, dataJson);
    if (forecast->parsed())
        return RunForecastCommand(forecastOptions, options.dataDir, options.seed, options.overrides,
                                  options.config ? std::optional<std::filesystem::path>(*options.config) : std::nullopt,
                                  std::cout, std::cerr);
    int code = 0;
    if (simulate->parsed()) code = RunSimulateCommand(simulateOptions, std::cout, std::cerr);
    if (bench->parsed()) code = RunBenchCommand(benchOptions, std::cout);
    if (garage->parsed()) code = RunGarageCommand(garageOptions, std::cout, std::cerr);
    if (play->parsed()) code = RunPlayCommand(playOptions, std::cout, std::cerr);
    return env.Finish(code, std::cerr);
}
