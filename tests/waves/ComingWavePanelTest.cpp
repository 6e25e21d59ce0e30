// The day screen's panel on the coming night shows the wave the night then releases: its size,
// its kinds with their counts, and its strongest kind.
#include "WaveTestScene.h"

#include "platform/ui/Image.h"
#include "waves/ComingWavePanel.h"

#include <gtest/gtest.h>

namespace {

// Raw pointers into the scene's world, good only while the WaveTestScene they came from lives.
struct PanelRig {
    ComingWavePanel* panel = nullptr;
    Text* title = nullptr;
    Text* strongest = nullptr;
};

// The test chooses the number of cells, so a panel can have fewer cells than there are kinds.
PanelRig MakePanel(WaveTestScene& scene, int cells) {
    PanelRig rig;
    GameObject* root = scene.world.CreateGameObject("ComingWavePanel");
    rig.panel = root->AddComponent<ComingWavePanel>();
    rig.panel->spawner = scene.spawner;
    // Health climbs with the index (kind 0 has 100, kind 4 has 300), so in this rig the strongest
    // kind present is the one with the highest index.
    for (int i = 0; i < ZombieSpawner::kRuleTemplateCount; ++i)
        rig.panel->kinds.push_back({"Kind" + std::to_string(i), 100 + 50 * i, i, i + 3, Color::white(), 1});
    rig.title = scene.world.CreateGameObject("Title")->AddComponent<Text>();
    rig.strongest = scene.world.CreateGameObject("Strongest")->AddComponent<Text>();
    rig.panel->titleText = rig.title;
    rig.panel->strongestText = rig.strongest;
    for (int i = 0; i < cells; ++i) {
        ComingWavePanel::Cell cell;
        cell.figure = scene.world.CreateGameObject("Figure")->AddComponent<Image>();
        cell.count = scene.world.CreateGameObject("Count")->AddComponent<Text>();
        rig.panel->cells.push_back(cell);
    }
    return rig;
}

}  // namespace

TEST(ComingWavePanel, ShowsTheWaveTheNightThenReleasesOnLevelsOneToHundredAndTen) {
    Random::InitState(3);
    for (int level = 1; level <= 110; ++level) {
        WaveTestScene scene;
        scene.SetNight(level);
        scene.spawner->spawnDelay = 0.02f;
        PanelRig rig = MakePanel(scene, ZombieSpawner::kRuleTemplateCount);
        scene.world.Step();
        // The day goes on with other draws before the night starts.
        for (int i = 0; i < 5; ++i) Random::Range(0, 1000);
        // Another frame after the draws gives the panel a chance to change what it shows; it must
        // still match the wave released later.
        scene.world.Step();
        // What the day showed, before the night starts.
        const std::string title = rig.title->text, strongestLine = rig.strongest->text;
        // Text and visibility are copied out now, because the comparison comes only after the
        // panel is hidden and the wave released.
        std::vector<std::pair<std::string, bool>> shown;
        for (const ComingWavePanel::Cell& c : rig.panel->cells)
            shown.emplace_back(c.count->text, c.figure->gameObject()->activeSelf());
        rig.panel->gameObject()->SetActive(false);  // the day's controls hide by night

        scene.spawner->ZombiSpawnla();
        scene.ReleaseAll();
        const std::vector<int> released = scene.ReleasedKinds();
        const std::vector<int> counts = ComingWavePanel::CountByKind(released, ZombieSpawner::kRuleTemplateCount);
        EXPECT_EQ(title, ComingWavePanel::Title(static_cast<int>(released.size()))) << "level " << level;
        // Cell by cell, the kinds present in rule order with their counts.
        size_t cell = 0;
        // Ends as the last kind with a count, which is the toughest because MakePanel's health
        // rises with the index. With counts {2, 0, 3} the cells read x2 and x3 and strongest ends
        // at 2.
        int strongest = -1;
        for (size_t k = 0; k < counts.size(); ++k) {
            if (counts[k] == 0) continue;
            strongest = static_cast<int>(k);
            EXPECT_EQ(shown[cell].first, "x" + std::to_string(counts[k])) << "level " << level;
            EXPECT_TRUE(shown[cell].second) << "level " << level;
            ++cell;
        }
        // Cells left over after the kinds present must have their figures switched off.
        for (; cell < shown.size(); ++cell) EXPECT_FALSE(shown[cell].second) << "level " << level;
        // Stops the test before -1 could be cast to an index.
        ASSERT_GE(strongest, 0);
        EXPECT_EQ(strongestLine, ComingWavePanel::StrongestLine(rig.panel->kinds[static_cast<size_t>(strongest)]))
            << "level " << level;
    }
}

TEST(ComingWavePanel, MoreKindsThanCellsEndInACountOfTheRest) {
    Random::InitState(5);
    WaveTestScene scene;
    scene.SetNight(130);  // a random wave of a hundred brings most kinds
    PanelRig rig = MakePanel(scene, 4);
    scene.world.Step();
    const std::vector<int> counts =
        ComingWavePanel::CountByKind(scene.spawner->ComingWave(), ZombieSpawner::kRuleTemplateCount);
    int present = 0;
    for (int c : counts) present += c > 0;
    // Only with five or more kinds for the four cells does the last cell have a remainder to show.
    ASSERT_GT(present, 4);
    // Three cells show one kind each and the fourth counts the others: 9 kinds present would give
    // "+6".
    EXPECT_EQ(rig.panel->cells[3].count->text, "+" + std::to_string(present - 3));
    EXPECT_FALSE(rig.panel->cells[3].figure->gameObject()->activeSelf());
    EXPECT_EQ(rig.title->text, "NEXT NIGHT: 100");
}

TEST(ComingWavePanel, TheStrongestIsTheToughestPresentAndItsLineSaysHealthAndDamage) {
    std::vector<ComingWavePanel::KindLook> kinds{{"Walker", 60, 2, 5}, {"Brute", 1500, 5, 9}, {"Hulk", 600, 14, 14}};
    EXPECT_EQ(ComingWavePanel::Strongest({3, 0, 1}, kinds), 2);
    // Brute's 1500 health beats Hulk's 600 although Hulk comes later and hits harder: health
    // decides, not position or damage.
    EXPECT_EQ(ComingWavePanel::Strongest({3, 1, 1}, kinds), 1);
    EXPECT_EQ(ComingWavePanel::Strongest({0, 0, 0}, kinds), -1);
    EXPECT_EQ(ComingWavePanel::StrongestLine(kinds[1]), "Strongest: Brute\n1,500 HP\n5-9 damage");
    // Equal lowest and highest damage print as one number, not as "14-14".
    EXPECT_EQ(ComingWavePanel::StrongestLine(kinds[2]), "Strongest: Hulk\n600 HP\n14 damage");
    EXPECT_EQ(ComingWavePanel::Title(1), "NEXT NIGHT: 1");
}
