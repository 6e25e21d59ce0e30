#include "AppFixture.h"

#include "app/autopilot/Autopilot.h"
#include "app/report/RunObserver.h"
#include "app/recordings/StateHash.h"
#include "platform/core/GameObject.h"

#include <cstdint>
#include <vector>

namespace {

// One run of the first night from a fresh folder and seed, with `hidden` inactive objects added
// to the scene before it starts (as a hidden panel of the interface would be): the world's
// fingerprint every second and at the night's end.
std::vector<uint64_t> FirstNight(int hidden) {
    TempFolder folder;
    DataFolder::Set(folder.path());
    SqlitePreferenceStore store(folder.path());
    PlayerPrefs::SetStore(&store);
    PlayerPrefs::SetInt("TutorialEnd", 1);
    PlayerPrefs::SetInt("FirstJoin", 1);
    PlayerPrefs::Save();
    Random::InitState(5);

    std::vector<uint64_t> hashes;
    {
        GameSession session;
        for (int i = 0; i < hidden; ++i) session.world().CreateGameObject("HiddenPanel")->SetActive(false);
        Autopilot pilot(session.world(), Autopilot::Revive::Take);
        RunObserver observer(session.world());
        bool over = false;
        for (long long frame = 1; !over && session.gameSeconds() < 300; ++frame) {
            pilot.Tick();
            session.Step();
            for (const RunEvent& e : observer.Observe()) over = over || e.kind == RunEvent::Kind::NightEnd;
            if (over || frame % 60 == 0) hashes.push_back(StateHash::OfWorld(session.world()));
        }
        EXPECT_TRUE(over) << "the first night did not end";
    }
    PlayerPrefs::SetStore(nullptr);
    return hashes;
}

}  // namespace

// A seed's fight is the game's state and its inputs, nothing else: objects that take no part
// (and the object numbers they use up) must not move a zombie.
TEST_F(AppTest, InactiveObjectsInTheSceneDoNotChangeASeedsFight) {
    const std::vector<uint64_t> plain = FirstNight(0);
    ASSERT_GT(plain.size(), 10u);
    for (int hidden : {1, 3, 17}) {
        const std::vector<uint64_t> padded = FirstNight(hidden);
        ASSERT_EQ(padded.size(), plain.size()) << hidden << " hidden objects";
        for (size_t i = 0; i < plain.size(); ++i)
            ASSERT_EQ(padded[i], plain[i]) << hidden << " hidden objects: the games part at second " << i + 1;
    }
}
