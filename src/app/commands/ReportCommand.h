#pragma once
// `nightsiege report`: the balance report. N autopilot runs of up to M nights, each our own
// program again (`simulate --json` with a seed of its own, in a temporary data folder of its
// own, so every run starts from a fresh store), J at once, as separate processes. When they
// are all done it writes into the output folder:
//   report.json  per night: the wave, the runs that reached and survived it, the deaths, the
//                median money, score and time to clear of the survivors, the kills by source;
//                the totals; and each run's outcome (BalanceReport)
//   report.md    the same as tables, showing report.png
//   report.png   survival and money by night (ReportChart)
// The player's data folder is never opened. The global --seed is the first run's seed (the
// others follow it); --config and --set reach every run, so a changed setting can be
// weighed against the defaults.
//
// Results: 0 written; 2 the output folder cannot be written (found before any run starts)
// or no temporary folder could be made; 3 a run failed (its seed and last errors are shown);
// 4 a file could not be written.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace CLI {
class App;
}

struct ReportOptions {
    int seeds = 8;          // runs, >= 1
    int nights = 10;        // nights each run plays at most, >= 1
    int jobs = 0;           // runs at once; 0: one per core
    std::string out = ".";  // folder the three files go to; made when missing
    // From the app's global options.
    unsigned long long firstSeed = 1;
    std::optional<std::filesystem::path> configFile;
    std::vector<std::string> overrides;
    // The game each run plays; empty: this very program.
    std::filesystem::path program;
};

CLI::App* AddReportSubcommand(CLI::App& app, ReportOptions& options);

int RunReportCommand(const ReportOptions& options, std::ostream& out, std::ostream& err);
