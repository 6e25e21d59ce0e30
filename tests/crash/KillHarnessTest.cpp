// The kill harness: the game killed outright at seeded random moments loses nothing.
// In ./dev test a short run (about a minute); ./dev crash N runs N kills against the
// optimised game (NIGHTSIEGE_CRASH_KILLS, NIGHTSIEGE_CRASH_GAME, NIGHTSIEGE_CRASH_SEED;
// NIGHTSIEGE_CRASH_TIME_SCALE stretches every life for a slower build; NIGHTSIEGE_CRASH_FALLS=1
// keeps a game that stands its ground alive until it falls).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "KillHarness.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "store/TempFolder.h"
#include "support/ChildProcess.h"

namespace {

// An unset variable and one set to an empty string both give the fallback. Text that does not
// begin with a number reads as 0 and not as the fallback, which is how atoll treats it.
long long EnvNumber(const char* name, long long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoll(value) : fallback;
}

// Called before the checks, so the figures and the seed are on the console for a failing run too.
// The seed can be given back through NIGHTSIEGE_CRASH_SEED to start a run from the same one.
void PrintReport(const KillHarnessReport& r, int kills, double seconds, uint64_t seed) {
    std::cout << "kill harness: " << r.killsSurvived << " of " << kills << " kills survived in " << seconds
              << " s (seed " << seed << "); highest night " << r.highestNight << ", run resets " << r.runResets << ", tutorial restarts " << r.tutorialRestarts
              << ", runs begun again " << r.runsBegunAgain << ", runs moved on " << r.runsMovedOn
              << ", looks after a purchase " << r.purchasesSeen << ", after a placement " << r.placementsSeen << '\n'
              << "kills by moment:";
    for (const auto& [moment, n] : r.killsIn) std::cout << ' ' << moment << ' ' << n << ';';
    std::cout << '\n';
}

}  // namespace

// Fills the options from the environment, lets the harness do the whole run, and only then judges
// the report. The folder is declared first, so it outlives the harness that works in it.
TEST(KillHarness, KilledAtRandomMomentsTheGameLosesNothing) {
    TempFolder folder;
    KillHarnessOptions options;
    options.folder = folder.path();
    const char* game = std::getenv("NIGHTSIEGE_CRASH_GAME");
    // An empty variable counts as unset here as well, as in EnvNumber; the run then uses the
    // program ChildProcess names.
    options.game = game && *game ? std::filesystem::path(game) : ChildProcess::Program();
    // The default from KillHarnessOptions is passed as the fallback, so the length of a short run
    // is set there and not in this test.
    options.kills = static_cast<int>(EnvNumber("NIGHTSIEGE_CRASH_KILLS", options.kills));
    // Read as a whole number before it becomes a double: 3 gives 3.0, and 1.5 is cut to 1.0.
    options.timeScale = static_cast<double>(EnvNumber("NIGHTSIEGE_CRASH_TIME_SCALE", 1));
    // Without the variable a run starts from the fixed seed 21, not from a fresh one each time.
    options.seed = static_cast<uint64_t>(EnvNumber("NIGHTSIEGE_CRASH_SEED", 21));
    options.waitForFalls = EnvNumber("NIGHTSIEGE_CRASH_FALLS", 0) != 0;

    // A steady clock, so a change of the system time during a long run cannot bend the figure.
    const auto start = std::chrono::steady_clock::now();
    const KillHarnessReport report = KillHarness(options).Run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    PrintReport(report, options.kills, seconds, options.seed);
    // ADD_FAILURE does not end the test, so every failure in the report is listed, followed by the
    // folder and the totals below.
    for (const std::string& failure : report.failures) ADD_FAILURE() << failure;
    if (report.keptFolder) std::cout << "kill harness: the failing kill's folder is kept in " << report.keptFolder->string() << '\n';
    // Compared with the number asked for: a run that counted fewer survived kills fails here even
    // if its list of failures is empty.
    EXPECT_EQ(report.killsSurvived, options.kills);
    EXPECT_GT(report.highestNight, 1) << "the kills fell across more than the first night";
    // A revive or a run's end needs a game that has fallen, so full coverage is asked for only
    // when the harness waits for falls. With the six moments aimed at in turn, 200 kills give each
    // about 33 tries; a shorter run could miss one by chance.
    if (options.waitForFalls && options.kills >= 200) {
        // Every moment is aimed at in turn, so every one is reached in a long run.
        for (const std::string& moment : KillHarness::Moments())
            EXPECT_GT(report.killsIn.count(moment) ? report.killsIn.at(moment) : 0, 0) << "no kill fell in: " << moment;
    }
}

// Moment names the phase from the output a killed game left behind. The last whole line is not
// enough by itself: after a revive, a night_start still counts as "after a revive" until that
// night is won, and after a run's end the buying and placing of the new run still count as "after
// a run's end" until its first night_start. The rows below fix these carry-overs as well as the
// plain cases.
TEST(KillHarness, TheMomentOfAKillIsTheLastWholeLineTheGameReported) {
    // A row written as a raw string holds no newline, because \n is not an escape there, so its
    // line counts as cut short. The other rows spell out \n to make a line whole. In the row
    // ending in "night_st" the cut line is dropped and the buy before it decides, which gives
    // "day" and not "night".
    const struct {
        const char* output;
        const char* moment;
    } cases[] = {
        {"", "start-up"},
        {R"({"event":"tutorial","step":1)", "start-up"},  // a line cut short by the kill
        {"{\"event\":\"tutorial\",\"step\":1}\n", "tutorial"},
        {"{\"event\":\"night_start\",\"night\":3,\"wave\":9}\n", "night"},
        {"{\"event\":\"night_start\",\"night\":3}\n{\"event\":\"night\",\"night\":3}\n", "day"},
        {"{\"event\":\"night\",\"night\":3}\n{\"event\":\"buy\",\"night\":4}\n{\"event\":\"night_st", "day"},
        {"{\"event\":\"night_start\",\"night\":3}\n{\"event\":\"revive_offer\",\"night\":3}\n", "revive offer"},
        {"{\"event\":\"death\",\"night\":3,\"revive_offered\":true,\"choice\":\"revive\"}\n", "after a revive"},
        {"{\"event\":\"death\",\"night\":3,\"revive_offered\":true,\"choice\":\"revive\"}\n"
         "{\"event\":\"night_start\",\"night\":3,\"wave\":9}\n",
         "after a revive"},
        {"{\"event\":\"death\",\"night\":3,\"revive_offered\":true,\"choice\":\"revive\"}\n"
         "{\"event\":\"night\",\"night\":3}\n{\"event\":\"night_start\",\"night\":4,\"wave\":9}\n",
         "night"},
        {"{\"event\":\"death\",\"night\":3,\"revive_offered\":true,\"choice\":\"decline\"}\n", "after a run's end"},
        {"{\"event\":\"death\",\"night\":3,\"revive_offered\":false,\"choice\":\"final\"}\n", "after a run's end"},
        // The new run's first day is still after the run's end; its first night is a night.
        {"{\"event\":\"death\",\"night\":3,\"revive_offered\":false,\"choice\":\"final\"}\n"
         "{\"event\":\"buy\",\"night\":1}\n{\"event\":\"place\",\"night\":1}\n",
         "after a run's end"},
        {"{\"event\":\"death\",\"night\":3,\"revive_offered\":false,\"choice\":\"final\"}\n"
         "{\"event\":\"buy\",\"night\":1}\n{\"event\":\"night_start\",\"night\":1}\n",
         "night"},
        // A revive, then the fall that ends the run in the night played again.
        {"{\"event\":\"death\",\"night\":3,\"revive_offered\":true,\"choice\":\"revive\"}\n"
         "{\"event\":\"night_start\",\"night\":3}\n{\"event\":\"death\",\"night\":3,\"revive_offered\":false,"
         "\"choice\":\"final\"}\n",
         "after a run's end"},
    };
    // EXPECT and not ASSERT, so one wrong row does not hide the ones after it; the output is
    // printed to tell which row it was.
    for (const auto& c : cases) EXPECT_EQ(KillHarness::Moment(c.output), c.moment) << c.output;
}

// The checks themselves: a folder that lost something is caught.
TEST(KillHarness, InspectionCatchesABrokenSaveFileAndAnUndecodableValue) {
    // Plants two kinds of damage next to one good value, then expects Inspect to name both and
    // still read the good one.
    TempFolder folder;
    {
        // The inner scope ends the store's life before Inspect looks at the same folder.
        SqlitePreferenceStore store(folder.path());
        // Written straight into the store, past the scrambling, so the text is there but cannot be
        // decoded.
        store.SetString("Night", "not scrambled");
        store.SetString("PLAYER_MONEY", "a29qag==");  // 1500, scrambled
        // Without this commit Inspect would find no values at all, and the checks below would fail
        // for the wrong reason.
        ASSERT_TRUE(store.Save());
    }
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the cut
    // bytes are on disk before Inspect runs.
    std::ofstream(folder / "save.json") << "eyJwbGFj";  // the first bytes of a file cut short
    std::vector<std::string> failures;
    const FolderState state = KillHarness::Inspect(folder.path(), failures);
    // The whole list is compared, so the order counts (stored values first, then save.json) and an
    // extra failure breaks the test too.
    EXPECT_EQ(failures, (std::vector<std::string>{"the scrambled value of \"Night\" does not decode",
                                                  "save.json is not whole"}));
    // One undecodable value must not stop the others from being read; at() throws if the key is
    // missing.
    EXPECT_EQ(state.ints.at("PLAYER_MONEY"), 1500);
}

// Reached answers while the game is still running whether the moment aimed at has come. Start-up
// needs no output at all, while the other moments wait for a whole line, the same newline rule
// that Moment follows. The death rows show that the choice matters: "revive" reaches "after a
// revive" but not "after a run's end", and "decline" reaches the run's end.
TEST(KillHarness, AKillIsAimedAtAMomentOnceTheGameHasWrittenItsLine) {
    const struct {
        const char* output;
        const char* moment;
        bool reached;
    } cases[] = {
        {"", "start-up", true},
        {"", "day", false},
        {R"({"event":"night","night":3)", "day", false},  // the line is not whole yet
        {"{\"event\":\"night\",\"night\":3}\n", "day", true},
        {"{\"event\":\"night\",\"night\":3}\n", "night", false},
        {"{\"event\":\"night_start\",\"night\":3,\"wave\":9}\n", "night", true},
        {"{\"event\":\"night_start\",\"night\":3}\n{\"event\":\"revive_offer\",\"night\":3}\n", "revive offer", true},
        {"{\"event\":\"death\",\"night\":3,\"revive_offered\":true,\"choice\":\"revive\"}\n", "after a revive", true},
        {"{\"event\":\"death\",\"night\":3,\"revive_offered\":true,\"choice\":\"revive\"}\n", "after a run's end", false},
        {"{\"event\":\"death\",\"night\":3,\"revive_offered\":true,\"choice\":\"decline\"}\n", "after a run's end", true},
    };
    for (const auto& c : cases) EXPECT_EQ(KillHarness::Reached(c.output, c.moment), c.reached) << c.moment << ": " << c.output;
    // The long run above demands a kill in each name on this list, so a name added to it also adds
    // a demand there, and this count has to change with it.
    EXPECT_EQ(KillHarness::Moments().size(), 6u);
    // Two reported pick-ups give 2, and the unrelated line between them adds nothing. Compare
    // takes such a number to explain mines that were not paid for.
    EXPECT_EQ(KillHarness::MinesPickedUp("Picked up a mine: 1 in stock\nother\nPicked up a mine: 2 in stock\n"), 2);
}

// One row for Compare: the folder as seen before and after a kill, what the game reported in
// between, and the loss that should be found, if any.
struct Change {
    const char* name;
    FolderState before, after;
    // True when the game itself reported the end of the run. The two states then belong to
    // different runs, and a lower night or less money is no loss.
    bool resetSeen;
    // Only the start is given because Compare adds the number of the kill at the end, which the
    // test checks separately.
    const char* failure;  // the start of the failure expected, or nullptr when nothing is lost
    // Last and with a default, so a row without mines can leave it out of its braces.
    int minesPickedUp = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Change. Without it a failing row would be shown as raw bytes.
static void PrintTo(const Change& c, std::ostream* out) { *out << c.name; }

// A folder past the tutorial, holding these scrambled integers.
static FolderState Ints(std::map<std::string, int> ints, bool tutorialDone = true) {
    FolderState s;
    s.ints = std::move(ints);
    // With false, a start of the game may erase progress: the two "erased" rows lose their night
    // or their money and still expect no failure.
    s.tutorialDone = tutorialDone;
    return s;
}

class KillHarnessJudges : public ::testing::TestWithParam<Change> {};

// Money plus money spent must not fall: 600 + 0 against 100 + 500 is whole, 600 against 100 is a
// loss. New stock must be covered by what was spent: two wooden at 25 are worth 50 with 0 spent,
// so they fail. Spending without a visible rise is fine, since the piece may have been placed
// already. Picked-up mines are taken off first: from 1 to 3 with 2 picked up leaves nothing to
// pay, with 1 picked up it leaves 25. A drop to night 1 with every counter at 0 passes as an
// unreported reset.
INSTANTIATE_TEST_SUITE_P(
    Changes, KillHarnessJudges,
    ::testing::Values(
        Change{"night_rises", Ints({{"Night", 3}}), Ints({{"Night", 4}}), false, nullptr},
        Change{"night_goes_back", Ints({{"Night", 5}}), Ints({{"Night", 4}}), false, "\"Night\" went back from 5 to 4"},
        Change{"erased_by_a_start_before_the_tutorials_end", Ints({{"Night", 2}, {"PLAYER_MONEY", 40}}, false),
               Ints({{"PLAYER_MONEY", 0}}, false), false, nullptr},
        Change{"erased_on_the_first_night", Ints({{"PLAYER_MONEY", 30}}, false), Ints({{"PLAYER_MONEY", 0}}, false),
               false, nullptr},
        Change{"reset_reported", Ints({{"Night", 5}, {"PLAYER_MONEY", 300}}), Ints({{"Night", 2}, {"PLAYER_MONEY", 40}}),
               true, nullptr},
        Change{"reset_killed_before_it_was_reported", Ints({{"Night", 5}, {"PLAYER_MONEY", 300}}),
               Ints({{"Night", 1}, {"PLAYER_MONEY", 0}, {"PLAYER_SCORE", 0}, {"COIN_SPENT", 0}, {"ZOMBIES_KILLED", 0}}),
               false, nullptr},
        Change{"whole_purchase", Ints({{"PLAYER_MONEY", 600}, {"COIN_SPENT", 0}}),
               Ints({{"PLAYER_MONEY", 100}, {"COIN_SPENT", 500}, {"OWNED_TURRET_PISTOL", 1}}), false, nullptr},
        Change{"money_gone_not_spent", Ints({{"PLAYER_MONEY", 600}}), Ints({{"PLAYER_MONEY", 100}}), false,
               "money plus money spent fell from 600 to 100"},
        Change{"stock_without_paying", Ints({{"PLAYER_MONEY", 600}}), Ints({{"PLAYER_MONEY", 600}, {"OWNED_WOODEN", 2}}),
               false, "stocks worth 50 appeared but only 0 was spent"},
        Change{"bought_and_placed_between_looks", Ints({{"PLAYER_MONEY", 600}, {"OWNED_WOODEN", 1}}),
               Ints({{"PLAYER_MONEY", 575}, {"COIN_SPENT", 25}, {"OWNED_WOODEN", 1}}), false, nullptr},
        // --restart played a new run past the old one's night before the kill: two runs, cut
        // at the game's line of the run's end, not compared.
        Change{"new_run_past_the_old_ones_night", Ints({{"Night", 3}, {"COIN_SPENT", 100}, {"OWNED_TURRET_PISTOL", 0}}),
               Ints({{"Night", 4}, {"COIN_SPENT", 150}, {"OWNED_TURRET_PISTOL", 3}}), true, nullptr},
        Change{"mines_picked_up", Ints({{"OWNED_MINE", 1}}), Ints({{"OWNED_MINE", 3}}), false, nullptr, 2},
        Change{"mines_neither_bought_nor_picked_up", Ints({{"OWNED_MINE", 1}}), Ints({{"OWNED_MINE", 3}}), false,
               "stocks worth 25 appeared but only 0 was spent", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Each row gets a harness of its own, so the report starts empty. Run is not called: Compare works
// on the two states alone and no game is started.
TEST_P(KillHarnessJudges, WhatWasLostAndWhatWasNot) {
    // The braces matter: with round brackets in their place this line would declare a function and
    // not an object.
    KillHarness harness(KillHarnessOptions{});
    // The 7 is just a recognisable kill number that has to come back at the end of the message.
    harness.Compare(GetParam().before, GetParam().after, GetParam().resetSeen, 7, GetParam().minesPickedUp);
    const std::vector<std::string>& failures = harness.report().failures;
    if (!GetParam().failure) {
        EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
        return;
    }
    // Exactly one, so a single loss is not reported twice by two different rules. ASSERT, because
    // failures[0] is read next.
    ASSERT_EQ(failures.size(), 1u) << ::testing::PrintToString(failures);
    EXPECT_TRUE(failures[0].starts_with(GetParam().failure)) << failures[0];
    EXPECT_TRUE(failures[0].ends_with(" (after kill 7)")) << failures[0];
}
