// The autopilot on a fresh install: it follows the tutorial's hands through the first night,
// the first skill, the armory, the supplies and the first barricade, to the end.
#include "AppFixture.h"

#include "app/Autopilot.h"
#include "app/RunObserver.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "economy/SaveManager.h"
#include "platform/store/PlayerPrefs.h"

#include <string>
#include <vector>

namespace {

using Prefs = EncryptedPlayerPrefs;

TEST_F(AppTest, TheAutopilotFollowsTheHandsOfAFreshInstallToTheTutorialsEnd) {
    StartFresh();
    GameSession session;
    Autopilot pilot(session.world(), Autopilot::Revive::Take);
    RunObserver observer(session.world());
    std::vector<int> steps;
    int nightsEnded = 0;
    // What the tutorial left placed, as it ended: the second night's zombies may break it later.
    std::vector<std::string> placedAtTheEnd;
    while (session.gameSeconds() < 400 && nightsEnded < 2) {
        pilot.Tick();
        session.Step();
        for (const RunEvent& e : observer.Observe()) {
            if (e.kind == RunEvent::Kind::Tutorial) steps.push_back(e.step);
            if (e.kind == RunEvent::Kind::NightEnd) ++nightsEnded;
            if (e.kind == RunEvent::Kind::Tutorial && e.step == 9999 && SaveManager::instance)
                for (const auto& placed : SaveManager::instance->data.placedObjects) placedAtTheEnd.push_back(placed.type);
        }
    }
    const std::vector<int> walked = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 9999};
    EXPECT_EQ(steps, walked);
    EXPECT_EQ(nightsEnded, 2) << "the second night follows the tutorial's end";
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialEnd", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("FirstJoin", 0), 1);
    EXPECT_EQ(Prefs::GetInt(Prefs::SkillRowLevelKey(2), 0), 1) << "the first skill went where the hand pointed";
    EXPECT_EQ(placedAtTheEnd, std::vector<std::string>{"Barikat_wooden"});
}

}  // namespace
