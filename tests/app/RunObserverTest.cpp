#include "AppFixture.h"

#include "app/report/RunObserver.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "platform/store/MemoryPreferenceStore.h"

#include <string>

namespace {

using Prefs = EncryptedPlayerPrefs;

std::vector<RunEvent> OfKind(const std::vector<RunEvent>& events, RunEvent::Kind kind) {
    std::vector<RunEvent> found;
    for (const RunEvent& e : events)
        if (e.kind == kind) found.push_back(e);
    return found;
}

// The scrambled text EncryptedPlayerPrefs would store for an integer, made in a scratch store
// so that the real one sees no write.
std::string ScrambledInt(int value) {
    PreferenceStore* real = PlayerPrefs::GetStore();
    MemoryPreferenceStore scratch;
    PlayerPrefs::SetStore(&scratch);
    Prefs::SetInt("x", value);
    std::string text = scratch.GetString("x").value();
    PlayerPrefs::SetStore(real);
    return text;
}

}  // namespace

// The observer skips its reads while nothing was written; writes that bypass PlayerPrefs, and a
// store swapped in, must still be noticed.
TEST_F(AppTest, ObserverNoticesSkillStepsWrittenStraightToTheStore) {
    GameSession session;
    RunObserver observer(session.world());
    session.Step();
    observer.Observe();  // the first look: the levels the run starts with are not news
    const std::string scrambled = ScrambledInt(2);
    session.Step();
    EXPECT_TRUE(OfKind(observer.Observe(), RunEvent::Kind::Skill).empty());

    PlayerPrefs::GetStore()->SetString(Prefs::SkillRowLevelKey(1), scrambled);
    session.Step();
    const std::vector<RunEvent> skills = OfKind(observer.Observe(), RunEvent::Kind::Skill);
    ASSERT_EQ(skills.size(), 2u);  // one event per step gained
    EXPECT_EQ(skills[0].row, 1);
    EXPECT_EQ(skills[0].level, 1);
    EXPECT_EQ(skills[1].level, 2);
    session.Step();
    EXPECT_TRUE(OfKind(observer.Observe(), RunEvent::Kind::Skill).empty());  // reported once
}

TEST_F(AppTest, ObserverNoticesAnotherStoreInstalled) {
    GameSession session;
    RunObserver observer(session.world());
    session.Step();
    observer.Observe();

    MemoryPreferenceStore other;
    for (const PrefEntry& e : PlayerPrefs::GetStore()->Entries()) other.Set(e.key, e.value);
    PreferenceStore* real = PlayerPrefs::GetStore();
    PlayerPrefs::SetStore(&other);
    Prefs::SetInt(Prefs::SkillRowLevelKey(3), 1);
    Prefs::SetString(Prefs::LAST_WEAPON_KEY, "Smg");
    PlayerPrefs::SetStore(real);  // nothing new in the real store: nothing to report
    session.Step();
    EXPECT_TRUE(observer.Observe().empty());

    PlayerPrefs::SetStore(&other);  // no write since the last look, but another store
    session.Step();
    const std::vector<RunEvent> events = observer.Observe();
    PlayerPrefs::SetStore(real);
    const std::vector<RunEvent> skills = OfKind(events, RunEvent::Kind::Skill);
    ASSERT_EQ(skills.size(), 1u);
    EXPECT_EQ(skills[0].row, 3);
    const std::vector<RunEvent> weapons = OfKind(events, RunEvent::Kind::Weapon);
    ASSERT_EQ(weapons.size(), 1u);
    EXPECT_EQ(weapons[0].weapon, "Smg");
}
