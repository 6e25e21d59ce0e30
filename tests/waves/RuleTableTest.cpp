// The hundred hand-written level rules, checked through the patterns the table must show.
#include "WaveTestScene.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using Rule = ZombieSpawner::LevelSpawnRule;

// position -> count of a rule, read back through the scene's templates.
std::map<int, int> CountsByPosition(const WaveTestScene& scene, const Rule& rule) {
    // Entries are matched by template identity. A prefab found in no slot is left out, and a
    // repeated prefab would overwrite its earlier count; the ascending-order test rules out such
    // repeats.
    std::map<int, int> counts;
    for (const auto& entry : rule.prefabs)
        for (size_t p = 0; p < scene.templates.size(); ++p)
            if (entry.prefab == scene.templates[p]) counts[static_cast<int>(p)] = entry.count;
    return counts;
}

// Level n sits at index n - 1, and the other tests index the table on that basis.
TEST(RuleTable, HasOneRulePerLevelOneToHundredInRisingOrder) {
    WaveTestScene scene;
    const auto& rules = scene.spawner->ManualRules();
    ASSERT_EQ(rules.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(rules[static_cast<size_t>(i)].level, i + 1);
}

// The sum only matches while every template position exists: with fewer templates, entries are
// dropped but the maximum stays.
TEST(RuleTable, EveryMaximumEqualsTheSumOfItsCounts) {
    WaveTestScene scene;
    for (const Rule& rule : scene.spawner->ManualRules()) {
        int sum = 0;
        for (const auto& entry : rule.prefabs) sum += entry.count;
        EXPECT_EQ(rule.maxZombies, sum) << "level " << rule.level;
    }
}

TEST(RuleTable, EntriesAreInAscendingTemplatePositionWithPositiveCounts) {
    WaveTestScene scene;
    for (const Rule& rule : scene.spawner->ManualRules()) {
        int last = -1;
        for (const auto& entry : rule.prefabs) {
            // An unknown prefab keeps -1 and fails the comparison with `last`, which also starts
            // at -1, while position 0 passes as a first entry. The comparison is strict, so a
            // position listed twice in one rule fails as well.
            int position = -1;
            for (size_t p = 0; p < scene.templates.size(); ++p)
                if (entry.prefab == scene.templates[p]) position = static_cast<int>(p);
            EXPECT_GT(position, last) << "level " << rule.level;
            EXPECT_GT(entry.count, 0) << "level " << rule.level;
            last = position;
        }
    }
}

TEST(RuleTable, MaximaRiseFromFiveToNinetyInFlatBands) {
    WaveTestScene scene;
    const auto& rules = scene.spawner->ManualRules();
    auto maxOf = [&](int level) { return rules[static_cast<size_t>(level - 1)].maxZombies; };
    // The first 25 maxima are listed one by one because they follow no band and do not rise
    // throughout: levels 18 to 20 have 50 and level 21 drops to 48.
    const int early[25] = {5, 10, 15, 17, 20, 23, 26, 30, 33, 35, 35, 37, 40, 42, 45, 45, 47, 50, 50, 50, 48, 50, 52, 54, 56};
    for (int level = 1; level <= 25; ++level) EXPECT_EQ(maxOf(level), early[level - 1]) << "level " << level;
    struct Band {
        int from, to, max;
    };
    // Both ends of a band are included, and together the bands cover levels 26 to 100 without a
    // gap.
    for (const Band& band : {Band{26, 30, 58}, Band{31, 35, 60}, Band{36, 40, 65}, Band{41, 50, 70}, Band{51, 70, 75},
                             Band{71, 80, 80}, Band{81, 90, 85}, Band{91, 100, 90}})
        for (int level = band.from; level <= band.to; ++level) EXPECT_EQ(maxOf(level), band.max) << "level " << level;
}

TEST(RuleTable, SingleKindLevels) {
    WaveTestScene scene;
    std::set<int> single;
    for (const Rule& rule : scene.spawner->ManualRules())
        if (rule.prefabs.size() == 1) single.insert(rule.level);
    EXPECT_EQ(single, (std::set<int>{1, 15, 26, 27, 28, 29, 30, 41, 42, 43, 61, 62, 63, 81, 93, 94}));
}

TEST(RuleTable, TemplatePositionsAreFirstUsedAtTheirLevels) {
    WaveTestScene scene;
    // There is one slot for each position from 0 to 16. Zero can mean "not seen yet" because
    // levels start at 1, and since the rules come in rising order, the first level written to a
    // slot is the lowest. Position 5, for example, gets 7 and keeps it.
    std::vector<int> firstUse(17, 0);
    for (const Rule& rule : scene.spawner->ManualRules())
        for (const auto& [position, count] : CountsByPosition(scene, rule))
            if (firstUse[static_cast<size_t>(position)] == 0) firstUse[static_cast<size_t>(position)] = rule.level;
    EXPECT_EQ(firstUse, (std::vector<int>{1, 2, 3, 4, 5, 7, 12, 13, 16, 19, 23, 25, 36, 38, 39, 39, 54}));
}

TEST(RuleTable, SampledRowsHoldTheirWrittenCounts) {
    WaveTestScene scene;
    const auto& rules = scene.spawner->ManualRules();
    struct Row {
        int level;
        std::map<int, int> counts;
    };
    // Each row is a full map, so an extra or missing position fails as much as a wrong count. The
    // rows also agree with the maxima: level 58 has fourteen positions with 5, then 3, 1 and 1,
    // which makes 75.
    const Row rows[] = {
        {7, {{0, 10}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 4}}},
        {11, {{0, 10}, {1, 5}, {4, 20}}},
        {19, {{1, 3}, {2, 3}, {3, 3}, {4, 1}, {5, 10}, {6, 10}, {7, 10}, {8, 5}, {9, 5}}},
        {39, {{6, 20}, {8, 20}, {10, 20}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}}},
        {54, {{9, 20}, {10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}, {16, 5}}},
        {58, {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}, {11, 5},
              {12, 5}, {13, 5}, {14, 3}, {15, 1}, {16, 1}}},
        {80, {{1, 10}, {4, 10}, {7, 20}, {10, 10}, {13, 10}, {15, 20}}},
        {98, {{8, 20}, {9, 5}, {10, 5}, {11, 5}, {12, 5}, {13, 5}, {14, 5}, {15, 20}, {16, 20}}},
        {100, {{14, 30}, {15, 30}, {16, 30}}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CountsByPosition(scene, rules[static_cast<size_t>(row.level - 1)]), row.counts) << "level " << row.level;
    EXPECT_EQ(CountsByPosition(scene, rules[83]), CountsByPosition(scene, rules[89]));  // levels 84 and 90
}

TEST(RuleTable, MissingTemplatePositionsAreDroppedAndTheMaximumKept) {
    // Only positions 0 to 4 exist here. Level 7 therefore loses its four zombies of position 5,
    // leaving 22 in the entries while maxZombies still says 26.
    WaveTestScene scene(5);
    const Rule& level7 = scene.spawner->ManualRules()[6];
    EXPECT_EQ(level7.maxZombies, 26);
    EXPECT_EQ(CountsByPosition(scene, level7), (std::map<int, int>{{0, 10}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}));
    EXPECT_TRUE(scene.spawner->ManualRules()[99].prefabs.empty());  // level 100 uses positions 14..16 only
}

}  // namespace
