#pragma once
// `nightsiege bench`: the frame cost of a fight. A night is started as a player would, then N
// zombies of every kind are released round the player at once, among the scene's turrets and
// barricades, and S seconds of game time are played by the Autopilot at 1/60 s frames. The
// player is unkillable for the bench (its health is held out of the zombies' reach), so every
// size times the same phase, a fight, and never a crowd fleeing a dead player; each frame is
// still counted by what it was: fighting (player alive, zombies left), fleeing (player dead)
// or cleared (no zombie left). It reports the frame times (median, 99th percentile, worst),
// how much faster than real time that is, the instructions per frame where the machine has a
// counter (null where not: `./dev bench` then counts them under callgrind), and the peak
// resident memory of the process. The run uses a store in memory and a temporary data folder,
// so the player's own saves are neither read nor touched.
// With json: {"zombies":N,"frames":..,"player":"unkillable","frames_fighting":..,
//             "frames_fleeing":..,"frames_cleared":..,"frame_ms_median":..,"frame_ms_p99":..,
//             "frame_ms_max":..,"instructions_per_frame":..|null,"realtime_factor":..,"peak_rss_mb":..}
#include <ostream>

namespace CLI {
class App;
}
class World;

struct BenchOptions {
    // The window's --crowd has the same bound: beyond it a frame takes seconds, and a bench minutes a frame.
    static constexpr int kMaxZombies = 5000;
    // At least six frames to measure; at most an hour of game time (216,000 frame times kept).
    static constexpr double kMinSeconds = 0.1, kMaxSeconds = 3600;

    int zombies = 100;     // released at once, 1..kMaxZombies
    double seconds = 20;   // game seconds measured after the release, kMinSeconds..kMaxSeconds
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
