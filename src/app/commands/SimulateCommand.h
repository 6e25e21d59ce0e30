#pragma once
// `nightsiege simulate`: a headless run of the game scene at 1/60 s frames, played by the
// Autopilot, for N nights or until the run ends (with restart: for N nights, runs that end
// being restarted from the death screen), resuming from whatever the data folder holds. One line per event, human-readable or (json) one JSON object per line:
//   {"event":"night_start","night":N,"wave":M,"kinds":{"Walker":5,...}}  (kinds: the wave by kind, summing to M)
//   {"event":"night","night":N,"spawned":..,"killed":..,"money":..,"score":..,"health":..,
//    "max_health":..,"shots":..,"grenades_thrown":..,"defences":..,"game_seconds":..,
//    "clear_seconds":..,"kills_by":{"gun":..,"grenade":..,"Turret_Smg":..,"Mine":..,"Barikat_electric":..}}
//   {"event":"buy","night":N,"item":"wooden"|..|"grenade"|"mine"|"Pistol"|..|"Sniper","price":P,"money":M}
//   {"event":"place","night":N,"type":"Barikat_wooden"|..|"Turret_Sniper"|"Mine","id":..,"x":..,"z":..,"yaw":..}
//   {"event":"revive_offer","night":N}              the player is down and a revive is on offer
//   {"event":"death","night":N,"revive_offered":true|false,"choice":"revive"|"decline"|"final"}
//   {"event":"skill","night":N,"row":R,"level":L}    a skill step taken (row 0 speed, 1 reload,
//                                                    2 health, 3 regeneration; L steps now taken)
//   {"event":"weapon","night":N,"name":"..","price":P,"money":M}   a weapon bought for P, or an
//                                                    owned one equipped (P = 0); M is the money after
//   {"event":"end","reason":"nights"|"run_over","nights_played":..,"wall_seconds":..,"realtime_factor":..}
// kills_by splits killed by what dealt each killing hit: "gun" and "grenade" are the player's,
// placed defences go by their save file's type key (the six "Turret_" kinds, "Mine",
// "Barikat_bombed", "Barikat_electric"); sources that killed nothing are left out.
// clear_seconds is the game time from the wave's first release timer to its last kill.
// defences counts the placed defences still standing at the night's end; buy, place, skill and weapon come
// by day, in the order they happen, with N the night the day leads to and M the balance after
// the purchase. game_seconds is the game time since the run began. The same seed and starting data give
// the same lines, apart from the wall-clock figures of the last one.
//
// With --record FILE the run is also written down for `nightsiege replay` (RunRecording): the
// starting store and save file, the seed, the inputs frame by frame and the state hashes.
//
// A guard keeps a stuck game from hanging: when no night ends (and nobody dies) for
// phaseLimitSeconds of game time, an error line goes to `err` and the result is 3.
#include "app/autopilot/Autopilot.h"

#include <atomic>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace CLI {
class App;
}

struct SimulateOptions {
    static constexpr int kStopped = 6;               // the result of a run ended by `stop`
    int nights = 3;                                  // nights to play, >= 1
    bool json = false;                               // one JSON object per line
    Autopilot::Revive revive = Autopilot::Revive::Take;
    double phaseLimitSeconds = 1800;                 // game seconds a night (with its day) may take
    bool restart = false;                            // a run that ends is followed by a new one
    bool standGround = false;                        // the autopilot never walks away from zombies
    bool asItStands = false;                         // the autopilot buys and places nothing by day
    std::string record;                              // --record FILE; empty: none
    // Where the run starts from, for the recording (the app fills these from its own options).
    unsigned long long seed = 1;
    std::optional<std::filesystem::path> configFile;  // --config, else the data folder's
    std::vector<std::string> overrides;               // --set
    // Set from another thread to end the run after the frame under way (result 6); none: never.
    const std::atomic<bool>* stop = nullptr;
};

// Adds the `simulate` subcommand with its options, filled into `options` when parsed.
CLI::App* AddSimulateSubcommand(CLI::App& app, SimulateOptions& options);

// 0 when the nights were played or the run ended; 3 when the guard stopped a stuck game; 6
// when `stop` was set.
// Needs the preference store and data folder installed.
int RunSimulateCommand(const SimulateOptions& options, std::ostream& out, std::ostream& err);
