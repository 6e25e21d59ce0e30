/*
 * Plays one night inside a game context of its own by opening an environment on the given folder
 * and running the simulate command there, with its output going to files in that folder.
 */
#include "app/commands/ForecastGame.h"

#include "app/session/AppEnvironment.h"
#include "app/commands/SimulateCommand.h"
#include "platform/context/GameContext.h"

#include <fstream>

int PlayForecastGame(const std::filesystem::path& folder, unsigned long long seed,
                     const std::vector<std::string>& overrides, const std::atomic<bool>& stop) {
    GameContext game;  // newest on this thread: nothing of any other game is reached from here
    std::ofstream out(folder / "out.jsonl");
    std::ofstream err(folder / "err.txt");
    // Declared after err, which it keeps a pointer to, so the environment is destroyed before the
    // stream closes.
    AppEnvironment env(&err);
    AppOptions options;
    options.dataDir = folder.string();
    options.seed = seed;
    options.overrides = overrides;
    if (auto error = env.Open(options)) {
        err << "nightsiege: " << *error << '\n';
        return 2;
    }
    SimulateOptions night;
    night.nights = 1;
    night.json = true;
    night.asItStands = true;
    night.seed = seed;
    night.overrides = overrides;
    // Passed as a pointer, so the caller's flag must live until this returns.
    night.stop = &stop;
    return env.Finish(RunSimulateCommand(night, out, err), err);
}
