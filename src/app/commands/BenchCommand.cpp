/*
 * Measures how long a simulated frame takes while a crowd of zombies fights the player.
 * RunBenchCommand sets up a Sandbox, then a session and an Autopilot, plays until StartNight sees
 * the spawner at work, and has ReleaseCrowd put the crowd in place. Each measured frame first
 * restores the player's health and lets the pilot act, then times one BenchFrame and notes its
 * phase. ReleaseCrowd and Phases share the static ZombieSpawner::activeZombies: one raises it, the
 * other reads it. The collected times are then sorted and written as JSON or text.
 */
#include "app/commands/BenchCommand.h"

#include "app/commands/OptionRange.h"

#include "app/autopilot/Autopilot.h"
#include "app/session/GameSession.h"
#include "common/SceneNames.h"
#include "platform/core/World.h"
#include "platform/nav/Navigation.h"
#include "platform/os/InstructionCounter.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Json.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PlayerPrefs.h"
#include "player/PlayerHealth.h"
#include "waves/ZombieSpawner.h"

#include <CLI/CLI.hpp>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kNightStartLimit = 30;  // game s within which the night must have begun
// Health the bench holds the player at: more than a crowd of thousands takes off in a frame.
constexpr float kBenchHealth = 1e9f;

// A store in memory and a folder of its own for the run, put back afterwards.
class Sandbox {
public:
    // Members are initialised in declaration order, so the old store and folder are saved before
    // the body replaces them. The process id in the name gives two benches running at once
    // separate folders.
    Sandbox()
        : previousStore_(PlayerPrefs::GetStore()),
          previousFolder_(DataFolder::Path()),
          folder_(std::filesystem::temp_directory_path() / ("nightsiege-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_);
        PlayerPrefs::SetStore(&store_);
        DataFolder::Set(folder_);
    }
    ~Sandbox() {
        // The old store goes back before store_ is destroyed, so PlayerPrefs is not left pointing
        // at a dead object.
        PlayerPrefs::SetStore(previousStore_);
        DataFolder::Set(previousFolder_);
        std::error_code ignored;
        // A failed delete is reported through the argument instead of thrown, since an exception
        // leaving a destructor would end the program.
        std::filesystem::remove_all(folder_, ignored);
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

private:
    MemoryPreferenceStore store_;
    PreferenceStore* previousStore_;
    std::filesystem::path previousFolder_;
    std::filesystem::path folder_;
};

// Plays the day until the night's wave is being released; false if that never happens.
bool StartNight(GameSession& session, Autopilot& pilot) {
    // At 1/60 s a step, this gives up after about 1800 steps.
    while (session.gameSeconds() < kNightStartLimit) {
        pilot.Tick();
        session.Step();
        ZombieSpawner* spawner = session.world().FindObjectOfType<ZombieSpawner>();
        if (spawner && spawner->isSpawning) return true;
    }
    return false;
}

}  // namespace

// Needs a spawner, a player and at least one zombie prefab in the world: they are used without a
// check.
void BenchCommand::ReleaseCrowd(World& world, int count, float inner, float outer) {
    ZombieSpawner* spawner = world.FindObjectOfType<ZombieSpawner>();
    // The crowd is the night's wave: once it is down the night ends, and the count of zombies
    // left never waits for a queue that will not come out.
    spawner->ReleaseNoMore();
    GameObject* player = world.FindWithTag(SceneNames::PlayerTag);
    const Vector3 centre = player->transform()->position();
    Navigation& nav = world.system<Navigation>();
    // The golden angle, about 2.4 rad (137.5 degrees): turning by it from one zombie to the next
    // spreads them round the circle without lining them up in spokes.
    const float golden = std::numbers::pi_v<float> * (3.0f - std::sqrt(5.0f));
    int released = 0;
    for (int i = 0; i < count; ++i) {
        // The square root puts more zombies further out, where the circle is longer. For 100
        // zombies from 16 to 46 m, the first is aimed at 18.1 m and the last at 45.9 m.
        const float r = inner + (outer - inner) * std::sqrt((i + 0.5f) / count);
        const float a = golden * static_cast<float>(i);
        const Vector3 wanted = centre + Vector3{r * std::sin(a), 0, r * std::cos(a)};
        const std::optional<Vector3> spot = nav.SamplePosition(wanted, 4);
        // Without a spot near the wanted point this zombie is left out, so fewer than `count` may
        // appear; activeZombies therefore grows by those released, not by `count`.
        if (!spot) continue;
        const Ref<GameObject>& kind = spawner->zombiePrefabs[static_cast<size_t>(i) % spawner->zombiePrefabs.size()];
        GameObject* z = world.Instantiate(kind.get(), *spot, Quaternion::LookRotation(centre - *spot));
        spawner->spawnedZombies.emplace_back(z);
        ++released;
    }
    ZombieSpawner::activeZombies += released;
}

namespace {

// What a timed frame was, so a reader sees that every size timed the same phase.
struct Phases {
    int fighting = 0, fleeing = 0, cleared = 0;

    // Called after the frame, so it records the state the frame ended in. A missing PlayerHealth
    // counts as alive, and a dead player counts as fleeing even with no zombie left.
    void Count(const PlayerHealth* health) {
        if (health && health->isDead)
            ++fleeing;
        else if (ZombieSpawner::activeZombies > 0)
            ++fighting;
        else
            ++cleared;
    }
};

// The bench's own rule, not the game's: the player cannot fall, so the crowd keeps fighting.
void KeepInTheFight(PlayerHealth* health) {
    if (!health) return;
    health->maxHealth = kBenchHealth;
    health->health = kBenchHealth;
}

// One timed frame, kept out of line so a counted run (callgrind's --toggle-collect=*BenchFrame*)
// counts exactly the frames the bench times.
[[gnu::noinline]] void BenchFrame(GameSession& session) { session.Step(); }

// Nearest-rank percentile of values already sorted upwards, for p above 0 and up to 1. Of 1200
// values, p = 0.5 takes index 599 and p = 0.99 takes index 1187.
double Percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0;
    const size_t index = std::min(sorted.size() - 1, static_cast<size_t>(std::ceil(p * sorted.size())) - 1);
    return sorted[index];
}

double PeakResidentMegabytes() {
    rusage usage{};
    // This is the peak since the process started, so loading and the play before the crowd's
    // release count too.
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

double Rounded(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

}  // namespace

CLI::App* AddBenchSubcommand(CLI::App& app, BenchOptions& options) {
    CLI::App* cmd = app.add_subcommand("bench", "Measure the frame cost of a fight with many zombies");
    cmd->add_option("--zombies", options.zombies, "Zombies released round the player")
        ->check(OptionRange::Whole(1, BenchOptions::kMaxZombies))
        ->capture_default_str();
    cmd->add_option("--seconds", options.seconds, "Game seconds of fighting measured")
        ->check(OptionRange::Seconds(BenchOptions::kMinSeconds, BenchOptions::kMaxSeconds))
        ->capture_default_str();
    cmd->add_flag("--json", options.json, "One JSON object");
    return cmd;
}

int RunBenchCommand(const BenchOptions& options, std::ostream& out) {
    // Declared before the session so that it is destroyed after it: the session still has the
    // memory store and the temporary folder while it shuts down.
    Sandbox sandbox;
    GameSession::StayOffline();
    GameSession session;
    Autopilot pilot(session.world(), Autopilot::Revive::Decline);
    if (!StartNight(session, pilot)) {
        out << "nightsiege bench: the night did not begin\n";
        return 3;
    }
    BenchCommand::ReleaseCrowd(session.world(), options.zombies);

    PlayerHealth* health = session.world().FindObjectOfType<PlayerHealth>();
    InstructionCounter counter;
    std::optional<uint64_t> instructions = counter.available() ? std::optional<uint64_t>(0) : std::nullopt;
    Phases phases;
    std::vector<double> frameMs;
    // Rounded, not cut, so a quotient a hair below a whole number does not lose a frame: 20 s
    // gives 1200. The lower bound on the option keeps this above zero, which sorted.back() needs.
    const int frames = static_cast<int>(std::lround(options.seconds / GameSession::kFrame));
    frameMs.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        KeepInTheFight(health);
        pilot.Tick();
        // The pilot's work stays outside both measurements. The clock is read inside the counted
        // span, so the instruction count includes those two reads.
        counter.Start();
        const auto t0 = std::chrono::steady_clock::now();
        BenchFrame(session);
        const auto t1 = std::chrono::steady_clock::now();
        const std::optional<uint64_t> counted = counter.Stop();
        if (instructions && counted) *instructions += *counted;
        frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        phases.Count(health);
    }
    double total = 0;
    for (double ms : frameMs) total += ms;
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    const double median = Percentile(sorted, 0.5), p99 = Percentile(sorted, 0.99), worst = sorted.back();
    // Simulated time over measured time: 1200 frames of 2 ms each are 20000 ms of play in 2400 ms,
    // a factor of 8.3.
    const double factor = total > 0 ? frames * GameSession::kFrame * 1000.0 / total : 0;
    const double rss = PeakResidentMegabytes();

    if (options.json) {
        Json j;
        j["zombies"] = options.zombies;
        j["frames"] = frames;
        j["player"] = "unkillable";
        j["frames_fighting"] = phases.fighting;
        j["frames_fleeing"] = phases.fleeing;
        j["frames_cleared"] = phases.cleared;
        j["frame_ms_median"] = Rounded(median, 3);
        j["frame_ms_p99"] = Rounded(p99, 3);
        j["frame_ms_max"] = Rounded(worst, 3);
        if (instructions && frames > 0)
            j["instructions_per_frame"] = *instructions / static_cast<uint64_t>(frames);
        else
            j["instructions_per_frame"] = nullptr;
        j["realtime_factor"] = Rounded(factor, 1);
        j["peak_rss_mb"] = Rounded(rss, 1);
        out << j.dump() << '\n';
    } else {
        out << std::fixed << std::setprecision(3) << options.zombies << " zombies, " << frames << " frames ("
            << phases.fighting << " fighting, " << phases.fleeing << " fleeing, " << phases.cleared
            << " cleared; the player is unkillable): median " << median << " ms, p99 " << p99 << " ms, max " << worst
            << " ms per frame; ";
        if (instructions && frames > 0) out << *instructions / static_cast<uint64_t>(frames) << " instructions per frame; ";
        out << std::setprecision(1) << factor << "x real time; peak resident memory " << rss << " MB\n";
    }
    return 0;
}
