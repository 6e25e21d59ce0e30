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
// The game plays `simulate --restart` on one data folder and is started again after each kill,
// so the kills fall across nights, days, purchases, placements, deaths and new runs.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct KillHarnessOptions {
    std::filesystem::path game;    // the nightsiege program
    std::filesystem::path folder;  // the data folder, and beside it the game's output
    int kills = 30;                // kills to survive
    uint64_t seed = 1;             // the moments and the game's seeds follow from it
    // Wall-clock life of one game: most are short (a kill at start-up, by day, early in a
    // night), some long enough to see a night through, since a night is only kept once survived.
    double shortLife[2] = {0.05, 1.2};  // seconds, drawn uniformly
    double longLife[2] = {2.5, 6.0};
    double longShare = 0.3;             // share of long lives
    double timeScale = 1;               // every life stretched by this (a slower build)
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
    int purchasesSeen = 0;             // looks at which the money spent had risen
    int placementsSeen = 0;            // looks at which save.json held more objects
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

private:
    static bool IsResetState(const FolderState& state);

    KillHarnessOptions options_;
    KillHarnessReport report_;
};
