/*
 * Registers the forecast subcommand and runs it: the option callbacks check the text and fill
 * ForecastOptions, and RunForecastCommand turns those into a plan for a ForecastRunner. The runner
 * is started once and then polled until it hands over a result, which is printed as two lines.
 * Failures go to err alone and return 3, so out stays empty unless there is a forecast.
 */
#include "app/commands/ForecastCommand.h"

#include "app/commands/ForecastGame.h"
#include "app/report/ForecastRunner.h"
#include "app/commands/OptionRange.h"
#include "platform/store/DataFolder.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// Fixed at one decimal where std::to_string would print six: 0.34 gives "0.3" and 2.0 gives "2.0".
std::string OneDecimal(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

}  // namespace

CLI::App* AddForecastSubcommand(CLI::App& app, ForecastOptions& options) {
    CLI::App* cmd = app.add_subcommand(
        "forecast", "Play the coming night many times on copies of the data folder: the chance of surviving it, the defences likely lost");
    // The callback runs only when the option is given, so without it options.runs keeps the
    // struct's own default; default_str below merely shows a number in the help. options is
    // captured by reference and must outlive the parsing.
    cmd->add_option_function<std::string>(
           "--runs",
           [&options](const std::string& s) {
               const std::optional<int> n = OptionRange::WholeIn(s, 1, ForecastRunner::kMaxRuns);
               if (!n)
                   throw CLI::ValidationError("--runs", "expected how many games to play, a whole number from 1 to " +
                                                            std::to_string(ForecastRunner::kMaxRuns) + ", not \"" + s + "\"");
               options.runs = *n;
           },
           "Games to play the night in")
        ->type_name("R")
        ->default_str(std::to_string(ForecastRunner::kDefaultRuns));
    cmd->add_option_function<std::string>(
           "--jobs",
           [&options](const std::string& s) {
               const std::optional<int> n = OptionRange::WholeIn(s, 1, 256);
               if (!n) throw CLI::ValidationError("--jobs", "expected a whole number of games at once from 1 to 256, not \"" + s + "\"");
               // Left at 0 when the option is absent; the range starts at 1, so 0 cannot be typed.
               options.jobs = *n;
           },
           "Games played at once (default: one a core)")
        ->type_name("J");
    return cmd;
}

int RunForecastCommand(const ForecastOptions& options, const std::optional<std::string>& dataDir, unsigned long long seed, const std::vector<std::string>& overrides,
                       const std::optional<std::filesystem::path>& configFile, std::ostream& out, std::ostream& err) {
    ForecastRunner::Plan plan;
    plan.runs = options.runs;
    plan.jobs = options.jobs;
    plan.seed = seed;
    plan.overrides = overrides;
    plan.play = PlayForecastGame;
    // Resolved, not DataFolder::Path(): that makes the folder when there is none, and the
    // forecast makes nothing in the player's folder.
    const std::filesystem::path folder = DataFolder::Resolve(dataDir);
    // The snapshot function holds folder and configFile by reference. Both outlive the runner, as
    // folder is declared before it and configFile belongs to the caller.
    ForecastRunner runner(plan, [&folder, &configFile] { return ForecastRunner::Snapshot::OfFolder(folder, configFile); });
    std::string why;
    if (!runner.Start(why)) {
        err << "nightsiege forecast: " << why << '\n';
        return 3;
    }
    // Empty for as long as the runner is still busy; the pause between polls keeps the wait from
    // using up a core.
    std::optional<ForecastResult> result;
    while (!(result = runner.Poll())) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!result->error.empty()) {
        err << "nightsiege forecast: " << result->error << '\n';
        return 3;
    }
    const ForecastResult& r = *result;
    // Adding 0.5 before the cast rounds to the nearest percent: a survival of 0.856 gives 86.1,
    // printed as 86.
    out << "forecast: night " << r.night << ", " << r.runs << " games: survived " << r.survived << ", a "
        << static_cast<int>(r.survival() * 100 + 0.5) << " % chance of surviving it" << std::endl;
    out << "forecast: defences likely lost: " << OneDecimal(r.barricadesLost) << " barricades, "
        << OneDecimal(r.turretsLost) << " turrets, " << OneDecimal(r.minesLost) << " mines" << std::endl;
    return 0;
}
