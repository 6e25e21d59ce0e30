// The autopilot on a fresh install: it follows the tutorial's hands through the first night,
// the first skill, the armory, the supplies and the first barricade, to the end.
#include "AppFixture.h"

#include "app/autopilot/Autopilot.h"
#include "app/report/RunObserver.h"
#include "economy/EncryptedPlayerPrefs.h"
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
    std::vector<std::string> placed;
    int nightsEnded = 0;
    while (session.gameSeconds() < 400 && nightsEnded < 2) {
        pilot.Tick();
        session.Step();
        for (const RunEvent& e : observer.Observe()) {
            if (e.kind == RunEvent::Kind::Tutorial) steps.push_back(e.step);
            if (e.kind == RunEvent::Kind::NightEnd) ++nightsEnded;
            if (e.kind == RunEvent::Kind::Place) placed.push_back(e.type);
        }
    }
    const std::vector<int> walked = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 9999};
    EXPECT_EQ(steps, walked);
    EXPECT_EQ(nightsEnded, 2) << "the second night follows the tutorial's end";
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialEnd", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("FirstJoin", 0), 1);
    EXPECT_EQ(Prefs::GetInt(Prefs::SkillRowLevelKey(2), 0), 1) << "the first skill went where the hand pointed";
    // The barricade the hands placed; whether it outlives the second night is the fight's business.
    EXPECT_EQ(placed, std::vector<std::string>{"Barikat_wooden"});
}

}  // namespace
