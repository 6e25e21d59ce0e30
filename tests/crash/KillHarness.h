#pragma once
// Kills the game with SIGKILL at seeded random moments and checks, after every kill, that the
// player's progress is exactly as a player must find it at the next start:
//   - the preference store opens (nothing is moved aside as damaged);
//   - every scrambled value decodes;
//   - "Night" never goes back, except by a run reset;
//   - save.json is absent or whole;
//   - no purchase is half done: money plus the money spent never falls within a run (money
//     gone but not counted as spent, or the reverse), and no barricade or turret stock rises
//     without its price being counted as spent.
// The game plays `simulate --restart` on one data folder (every other time with the autopilot
// standing its ground, so that it dies) and is started again after each kill, so the kills fall
// across nights, days, purchases, placements, deaths, revives and new runs. Where each kill fell
// is told by the last line the game had reported before it.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

class ChildProcess;

struct KillHarnessOptions {
    std::filesystem::path game;    // the nightsiege program
    std::filesystem::path folder;  // the data folder, and beside it the game's output
    int kills = 30;                // kills to survive
    uint64_t seed = 1;             // the moments and the game's seeds follow from it
    // Life of one game: most are short (a kill at start-up, by day, early in a night), some
    // last until the game reports a night survived or a death (a night is only kept once
    // survived), then a moment more.
    double shortLife[2] = {0.05, 1.2};  // wall-clock seconds, drawn uniformly
    double longShare = 0.3;             // share of long lives
    double afterEvent = 0.5;            // wall-clock seconds after the event, at most, drawn uniformly
    double afterOffer = 0.1;            // the same within a revive offer, which is over in a moment
    double longLifeCap = 120;           // wall-clock seconds a long life waits for its event at most
    double timeScale = 1;               // short lives and the moment after an event stretched by this
    int tutorialKills = 8;              // kills that fall in the tutorial before the harness ends it
    // A game started again has its full health, so it seldom falls in the one night a long life
    // lasts. With this, a share of the lives of a game standing its ground last until it falls:
    // nights on end, so only for the optimised game of ./dev crash. A run whose defences have
    // grown so that it no longer falls within fallCap is begun again from an empty folder.
    bool waitForFalls = false;
    double fallShare = 0.35;            // share of standing lives that wait for a fall
    double fallCap = 45;                // wall-clock seconds such a life waits at most
};

// What one look at the data folder finds.
struct FolderState {
    bool storeExisted = false;
    std::map<std::string, int> ints;  // every scrambled integer, decoded
    bool saveFileExists = false;
    int placedObjects = 0;
    bool tutorialDone = false;        // plain "TutorialEnd" is 1: later starts keep the store
};

struct KillHarnessReport {
    int killsSurvived = 0;             // kills after which every check held
    int highestNight = 0;
    int runResets = 0;                 // "Night" went back by a run reset
    int tutorialRestarts = 0;          // the store was erased by a start before the tutorial's end
    int runsBegunAgain = 0;            // runs that outgrew their falls, begun again by the harness
    int purchasesSeen = 0;             // looks at which the money spent had risen
    int placementsSeen = 0;            // looks at which save.json held more objects
    std::map<std::string, int> killsIn;  // kills by the moment they fell in (KillHarness::Moment)
    std::vector<std::string> failures;  // what was lost, with the kill it followed
};

class KillHarness {
public:
    explicit KillHarness(KillHarnessOptions options) : options_(std::move(options)) {}

    KillHarnessReport Run();

    // One look at the folder, as the next start of the game would see it; problems go to `failures`.
    static FolderState Inspect(const std::filesystem::path& folder, std::vector<std::string>& failures);
    // Judges the change between two looks (resetSeen: the game reported a run's end in between);
    // what was lost goes to the report's failures.
    void Compare(const FolderState& before, const FolderState& after, bool resetSeen, int kill);
    const KillHarnessReport& report() const { return report_; }
    // The moment a game was killed in, from the lines it had written: "start-up", "tutorial",
    // "day", "night", "revive offer", "after a revive" (the scene reloaded, the night to come
    // again) or "after a run's end" (the death screen, the reset, the new run's first day).
    static std::string Moment(const std::string& output);

private:
    bool LiveOut(ChildProcess& game, bool seekFall, const std::filesystem::path& out, std::mt19937_64& random) const;
    void BeginAgain(const std::filesystem::path& data);
    static int Events(const std::string& output, bool nights);
    static bool IsResetState(const FolderState& state);

    KillHarnessOptions options_;
    KillHarnessReport report_;
};
