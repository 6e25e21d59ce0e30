#pragma once
// `nightsiege bench`: the frame cost of a fight. A night is started as a player would, then N
// zombies of every kind are released round the player at once, among the scene's turrets and
// barricades, and S seconds of game time are played by the Autopilot at 1/60 s frames. It
// reports the frame times (median, 99th percentile, worst), how much faster than real time
// that is, and the peak resident memory of the process. The run uses a store in memory and a
// temporary data folder, so the player's own saves are neither read nor touched.
// With json: {"zombies":N,"frames":..,"frame_ms_median":..,"frame_ms_p99":..,"frame_ms_max":..,
//             "realtime_factor":..,"peak_rss_mb":..}
#include <ostream>

namespace CLI {
class App;
}
class World;

struct BenchOptions {
    int zombies = 100;     // released at once, >= 1
    double seconds = 20;   // game seconds measured after the release, > 0
    bool json = false;
};

CLI::App* AddBenchSubcommand(CLI::App& app, BenchOptions& options);

// 0 when measured; 3 when no night could be started.
int RunBenchCommand(const BenchOptions& options, std::ostream& out);

class BenchCommand {
public:
    static constexpr float kInnerRing = 16;  // m from the player to the nearest released zombie
    static constexpr float kOuterRing = 46;  // m to the farthest

    // Replaces the night's own wave with `count` zombies of every kind on rings round the
    // player, from `inner` to `outer` metres (the night must be releasing its wave). The
    // window's --crowd uses it too.
    static void ReleaseCrowd(World& world, int count, float inner = kInnerRing, float outer = kOuterRing);
};
