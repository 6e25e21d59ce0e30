#pragma once
// `nightsiege forecast [--runs R] [--jobs J]`: plays the night the data folder leads to R times
// (default 20) headless, each game on a copy of the folder in a worker process of its own
// (ForecastRunner), and prints the chance of surviving it and the defences likely lost:
//   forecast: night 3, 20 games: survived 17, a 85 % chance of surviving it
//   forecast: defences likely lost: 1.2 barricades, 0.3 turrets, 0.8 mines (a mean over 19 nights)
// The data folder is only read (no lock is taken, so a game playing there goes on undisturbed)
// and never written. Exit codes: 0 forecast made, 3 no game could play; a bad --runs or --jobs
// is refused by the command line, with what is expected.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace CLI {
class App;
}

struct ForecastOptions {
    int runs = 20;   // games played, 1..1000
    int jobs = 0;    // at most this many at once; 0: one a core
};

CLI::App* AddForecastSubcommand(CLI::App& app, ForecastOptions& options);

// Needs the app's environment opened to look (data folder, settings); it opens no store itself.
// `dataDir` is --data-dir as given (resolved as every command resolves it).
int RunForecastCommand(const ForecastOptions& options, const std::optional<std::string>& dataDir,
                       unsigned long long seed, const std::vector<std::string>& overrides,
                       const std::optional<std::filesystem::path>& configFile, std::ostream& out, std::ostream& err);
