/*
 * Feeds hand-built event lines, shaped like the JSON a simulated run prints, into
 * BalanceReport::From and checks the figures, the JSON, the Markdown and the chart that come out.
 * The small builders make one event each, and ThreeRuns strings them into a fixture whose totals
 * can be worked out by hand. Several tests share that fixture, so a changed number there moves the
 * expected medians, kill counts and table rows below. The last test checks the chart's axis steps
 * on their own.
 */
#include <gtest/gtest.h>

#include "app/report/BalanceReport.h"
#include "app/report/ReportChart.h"

namespace {

Json Start(int night, int wave) { return {{"event", "night_start"}, {"night", night}, {"wave", wave}}; }
Json End(int night, int killed, int money, int score, double clear, const Json& killsBy) {
    return {{"event", "night"}, {"night", night},       {"killed", killed},       {"money", money},
            {"score", score},   {"clear_seconds", clear}, {"kills_by", killsBy}};
}
Json Death(int night, const std::string& choice) { return {{"event", "death"}, {"night", night}, {"choice", choice}}; }
Json Finish(const std::string& reason) { return {{"event", "end"}, {"reason", reason}}; }

// Three runs of three nights: one wins them all; one dies on night 2, takes the revive and
// wins it, then dies for good on night 3; one dies on night 2 and declines.
std::vector<BalanceReport::RunLines> ThreeRuns() {
    // Each entry pairs a seed with its events in printed order. A night that is lost has a Start
    // and a Death but no End, so it adds no money, score or kills. A revived night has two Starts,
    // which must still count as one night reached.
    return {
        {1,
         {Start(1, 5), End(1, 5, 100, 3000, 20, {{"gun", 5}}), Start(2, 10),
          End(2, 10, 300, 9000, 40, {{"gun", 8}, {"Turret_Smg", 2}}), Start(3, 15),
          End(3, 15, 500, 15000, 50, {{"Mine", 1}, {"gun", 14}}), Finish("nights")}},
        {2,
         {Start(1, 5), End(1, 5, 120, 3100, 22, {{"gun", 5}}), Start(2, 10), Death(2, "revive"), Start(2, 10),
          End(2, 10, 200, 8000, 60, {{"grenade", 3}, {"gun", 7}}), Start(3, 15), Death(3, "final"),
          Finish("run_over")}},
        {3, {Start(1, 5), End(1, 5, 80, 2900, 30, {{"gun", 5}}), Start(2, 10), Death(2, "decline"), Finish("run_over")}},
    };
}

}  // namespace

TEST(BalanceReport, NightByNightSurvivalMediansAndKillsBySource) {
    std::string error;
    const std::optional<BalanceReport> r = BalanceReport::From(3, ThreeRuns(), &error);
    ASSERT_TRUE(r) << error;
    ASSERT_EQ(r->byNight.size(), 3u);
    const BalanceReport::Night& first = r->byNight[0];
    EXPECT_EQ(first.wave, 5);
    EXPECT_EQ(first.reached, 3);
    EXPECT_EQ(first.survived, 3);
    EXPECT_DOUBLE_EQ(first.survival, 1.0);
    // Odd count, so the middle value itself: money 80, 100, 120 gives 100, and clear times 20, 22,
    // 30 give 22.
    EXPECT_EQ(first.medianMoney, 100);
    EXPECT_EQ(first.medianScore, 3000);
    EXPECT_EQ(first.medianClearSeconds, 22);

    const BalanceReport::Night& second = r->byNight[1];
    EXPECT_EQ(second.reached, 3) << "the revived run began the night once";
    EXPECT_EQ(second.survived, 2);
    // A death counts even when the revive then wins the night: runs 2 and 3 died here, yet run 2
    // is also among the two survivors.
    EXPECT_EQ(second.deaths, 2);
    EXPECT_DOUBLE_EQ(second.survival, 2.0 / 3);
    EXPECT_EQ(second.medianMoney, 250) << "the mean of the middle two of an even count";
    EXPECT_EQ(second.kills, 20);
    // Both winning runs are added up: gun 8 + 7, grenade 3, Turret_Smg 2, which makes the 20
    // kills.
    const BalanceReport::KillsBy expected{{"gun", 15}, {"grenade", 3}, {"Turret_Smg", 2}};
    EXPECT_EQ(second.killsBy, expected) << "in the order the night lines name sources";

    const BalanceReport::Night& third = r->byNight[2];
    EXPECT_EQ(third.reached, 2);
    EXPECT_EQ(third.survived, 1);
    EXPECT_EQ(third.medianMoney, 500);

    EXPECT_EQ(r->kills, 15 + 20 + 15);
    const BalanceReport::KillsBy all{{"gun", 44}, {"grenade", 3}, {"Turret_Smg", 2}, {"Mine", 1}};
    EXPECT_EQ(r->killsBy, all);
    ASSERT_EQ(r->runs.size(), 3u);
    EXPECT_EQ(r->runs[1].nightsSurvived, 2);
    // 5 from night 1 and 10 from night 2; the lost night 3 has no End line to count from.
    EXPECT_EQ(r->runs[1].kills, 15);
    EXPECT_EQ(r->runs[1].end, "run_over");
    const std::vector<std::pair<int, std::string>> deaths{{2, "revive"}, {3, "final"}};
    EXPECT_EQ(r->runs[1].deaths, deaths);
}

TEST(BalanceReport, ANightNobodySurvivedHasNoMediansAndNoKills) {
    std::vector<BalanceReport::RunLines> runs = {
        {9, {Start(1, 5), Death(1, "final"), Finish("run_over")}},
    };
    // Asks for two nights although the only run dies on the first, so night 2 must still get an
    // entry, with nobody reaching it and its wave left at 0.
    const std::optional<BalanceReport> r = BalanceReport::From(2, runs, nullptr);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->byNight[0].reached, 1);
    EXPECT_EQ(r->byNight[0].survival, 0);
    EXPECT_FALSE(r->byNight[0].medianMoney);
    EXPECT_EQ(r->byNight[1].reached, 0);
    EXPECT_EQ(r->byNight[1].wave, 0);
    const Json j = r->ToJson();
    EXPECT_TRUE(j["by_night"][0]["median_money"].is_null());
    EXPECT_EQ(j["kills_by"], Json::object());
    const std::string md = r->ToMarkdown();
    EXPECT_NE(md.find("| 1 | 5 | 1 | 0 | 0 % | 1 | – | – | – | 0 |"), std::string::npos) << md;
    EXPECT_NE(md.find("No zombie was killed."), std::string::npos) << md;
    EXPECT_TRUE(ReportChart::Png(*r)) << "an empty night still draws";
}

TEST(BalanceReport, ALineSimulateWouldNotPrintIsNamedBySeedAndLine) {
    std::vector<BalanceReport::RunLines> runs = ThreeRuns();
    runs[2].events[1].erase("kills_by");
    std::string error;
    EXPECT_FALSE(BalanceReport::From(3, runs, &error));
    EXPECT_NE(error.find("the run of seed 3 printed an unexpected line 2"), std::string::npos) << error;
}

TEST(BalanceReport, TheMarkdownTablesCarryEveryNightAndSource) {
    const std::string md = BalanceReport::From(3, ThreeRuns(), nullptr)->ToMarkdown();
    EXPECT_NE(md.find("3 autopilot runs of up to 3 nights"), std::string::npos) << md;
    // Medians of the two survivors: money (300 + 200) / 2 = 250, score (9000 + 8000) / 2 = 8500,
    // clear time (40 + 60) / 2 = 50.0.
    EXPECT_NE(md.find("| 2 | 10 | 3 | 2 | 67 % | 2 | 250 | 8500 | 50.0 | 20 |"), std::string::npos) << md;
    EXPECT_NE(md.find("| Night | gun | grenade | Turret_Smg | Mine | All |"), std::string::npos) << md;
    EXPECT_NE(md.find("| All | 44 | 3 | 2 | 1 | 50 |"), std::string::npos) << md;
    EXPECT_NE(md.find("| 2 | 2 | run over | night 2 (revive), night 3 (final) |"), std::string::npos) << md;
}

TEST(ReportChart, AxisStepsAreOneTwoOrFiveTimesAPowerOfTen) {
    struct Case {
        double top;
        int count;
        double step;
    };
    // The step is the smallest 1, 2 or 5 times a power of ten that covers the top in count steps:
    // 730 / 5 = 146 rounds up to 200, and 1234 / 5 = 246.8 to 500. A top of 0 still gives a step
    // of 1.
    for (const Case& c : {Case{100, 4, 50}, Case{1, 5, 0.2}, Case{730, 5, 200}, Case{1234, 5, 500}, Case{9, 5, 2},
                          Case{0, 5, 1}, Case{12000, 5, 5000}})
        EXPECT_DOUBLE_EQ(ReportChart::NiceStep(c.top, c.count), c.step) << c.top;
}
