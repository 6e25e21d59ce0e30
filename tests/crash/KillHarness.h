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
// The game plays `simulate --restart` on one data folder and is started again after each kill.
// Each kill is aimed at one moment in turn (start-up, day, night, revive offer, after a revive,
// after a run's end): the game is told to stand its ground (and to decline the revive) when the
// moment needs a fall, and is killed a moment after its output shows the moment came. Where each
// kill fell is told by the last line the game had reported before it. A comparison is cut at the
// game's own line of a run's end (a final or declined death): the two looks are of two runs.
// The folder of a kill after which something was lost is kept for the report.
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
    double startUp = 0.25;              // wall-clock seconds a start-up kill waits at most, drawn uniformly
    // The optimised game plays a night in a fraction of a second, so the kill follows the
    // moment's line closely.
    double afterEvent = 0.08;           // wall-clock seconds after the moment's line, at most, drawn uniformly
    double afterOffer = 0.03;           // the same within a revive offer, which is over in a moment
    double afterFall = 0.05;            // the same after a revive or a run's end
    double longLifeCap = 120;           // wall-clock seconds a life waits for its moment at most
    double timeScale = 1;               // the waits after a moment stretched by this
    int tutorialKills = 8;              // kills that fall in the tutorial before the harness ends it
    // The moments that need a fall (a revive offer, after a revive, after a run's end) take a
    // game that stands its ground nights on end, so only the optimised game of ./dev crash aims
    // at them; without this those kills are aimed at the day and the night instead. A run whose
    // defences have grown so that it no longer falls within fallCap is begun again from an
    // empty folder.
    bool waitForFalls = false;
    double fallCap = 45;                // wall-clock seconds a life waits for a fall at most
    int fallNight = 40;                 // a kill aimed at a fall moves an earlier run on to this night
    // Where the folder of a failing kill is kept (with the game's output); empty: the system's
    // temporary folder.
    std::filesystem::path keepFailuresIn;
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
    int runsMovedOn = 0;               // early runs moved on to a later night for a kill aimed at a fall
    int purchasesSeen = 0;             // looks at which the money spent had risen
    int placementsSeen = 0;            // looks at which save.json held more objects
    std::map<std::string, int> killsIn;  // kills by the moment they fell in (KillHarness::Moment)
    std::vector<std::string> failures;  // what was lost, with the kill it followed
    std::optional<std::filesystem::path> keptFolder;  // the data folder and output of the first failing kill
};

class KillHarness {
public:
    explicit KillHarness(KillHarnessOptions options) : options_(std::move(options)) {}

    KillHarnessReport Run();

    // One look at the folder, as the next start of the game would see it; problems go to `failures`.
    static FolderState Inspect(const std::filesystem::path& folder, std::vector<std::string>& failures);
    // Judges the change between two looks (resetSeen: the game reported a run's end in between;
    // minesPickedUp: the mines it said it picked up in between); what was lost goes to the
    // report's failures.
    void Compare(const FolderState& before, const FolderState& after, bool resetSeen, int kill, int minesPickedUp = 0);
    const KillHarnessReport& report() const { return report_; }
    // The moment a game was killed in, from the lines it had written: "start-up", "tutorial",
    // "day", "night", "revive offer", "after a revive" (the scene reloaded, the night to come
    // again) or "after a run's end" (the death screen, the reset, the new run's first day).
    static std::string Moment(const std::string& output);
    // The moments a kill is aimed at, in turn.
    static const std::vector<std::string>& Moments();
    // Whether the game's output shows that it has reached `moment`: its line has been written
    // (a night begun, a revive offered, a revive taken, a run ended; for the day, a night
    // survived or a purchase).
    static bool Reached(const std::string& output, const std::string& moment);
    // The mines the game's log says it picked up.
    static int MinesPickedUp(const std::string& log);

private:
    bool LiveOut(ChildProcess& game, const std::string& aim, const std::filesystem::path& out,
                 std::mt19937_64& random) const;
    static bool NeedsFall(const std::string& moment);
    void KeepFolder(const std::filesystem::path& data, int kill);
    void BeginAgain(const std::filesystem::path& data);
    static void MoveOnTo(const std::filesystem::path& data, int night);
    static int Count(const std::string& text, std::string_view part);
    static bool IsResetState(const FolderState& state);

    KillHarnessOptions options_;
    KillHarnessReport report_;
};
