/*
 * Plays stretches of the game with the autopilot at the controls and checks what came of them.
 * Each test seeds the preferences it needs, builds a GameSession on the fixture's store, and hangs
 * an Autopilot and a RunObserver on the session's world. The pilot acts, the session advances, and
 * the observer turns what happened into RunEvents, which helpers collect up to a chosen moment.
 * Assertions then read those events along with the world, the preferences and the save file.
 * Seeding has to come before the session is built, so that the game starts from those values.
 */
#include "AppFixture.h"

#include "app/autopilot/Autopilot.h"
#include "app/report/RunObserver.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "economy/SaveManager.h"
#include "platform/input/Joystick.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/store/Files.h"
#include "platform/ui/Button.h"
#include "player/PlayerHealth.h"
#include "waves/ZombieSpawner.h"
#include "zombies/Zombie1Script.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using Prefs = EncryptedPlayerPrefs;

// Plays until `done` says so or `limit` game seconds have passed; returns every event seen.
std::vector<RunEvent> Play(GameSession& session, Autopilot& pilot, RunObserver& observer,
                           const std::function<bool(const RunEvent&)>& done, double limit = 300) {
    std::vector<RunEvent> events;
    // The clock belongs to the session, so the limit is measured from the session's start and not
    // from this call, and it counts game time, however long the machine takes.
    while (session.gameSeconds() < limit) {
        // The pilot moves the controls first, so the step that follows already plays with them,
        // and the observer then sees the result of that same step.
        pilot.Tick();
        session.Step();
        for (const RunEvent& e : observer.Observe()) {
            events.push_back(e);
            // Later events of the same batch are dropped, so the event that satisfied the
            // predicate is the last element. That is why tests may read events.back() as the one
            // they waited for.
            if (done(e)) return events;
        }
    }
    // Records the failure without leaving the function, which a fatal assertion could not do here
    // because the function returns a value. Callers still get the events so far, possibly none,
    // hence their check for an empty list before back().
    ADD_FAILURE() << "not done after " << limit << " s of game time";
    return events;
}

bool IsNightEnd(const RunEvent& e) { return e.kind == RunEvent::Kind::NightEnd; }

// Zombies that cannot be shot down and kill with one blow, so the player surely dies.
void MakeZombiesDeadly(World& world) {
    // Changes the spawner's templates and not zombies already standing in the field, so it is
    // called before the first step of a session.
    for (const Ref<GameObject>& t : world.FindObjectOfType<ZombieSpawner>()->zombiePrefabs) {
        Zombie1Script* z = t->GetComponent<Zombie1Script>();
        // Health is scaled by the level at start and held in an int32_t. A million leaves room for
        // a factor of about 2,147 before it would overflow.
        z->health = 1000000;
        // Equal ends leave the damage draw a single outcome: 500 before scaling.
        z->minDamage = z->maxDamage = 500;
        t->GetComponent<NavMeshAgent>()->speed = 8;
    }
}

}  // namespace

TEST_F(AppTest, AutopilotPlaysTheFirstNightThroughTheControls) {
    GameSession session;
    Autopilot pilot(session.world(), Autopilot::Revive::Take);
    RunObserver observer(session.world());
    Button* next = session.world().Find("NextNightButton")->GetComponent<Button>();

    const std::vector<RunEvent> events = Play(session, pilot, observer, IsNightEnd);
    // Exactly two also means that the day before the night brought no purchase, placement or
    // weapon event. It must be fatal, since the lines below index the list.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, RunEvent::Kind::NightStart);
    EXPECT_EQ(events[0].night, 1);
    EXPECT_EQ(events[0].wave, 5);
    EXPECT_EQ(events[1].kind, RunEvent::Kind::NightEnd);
    EXPECT_EQ(events[1].spawned, 5);
    EXPECT_EQ(events[1].killed, 5);
    EXPECT_GT(events[1].shots, 0);  // the player's gun took part, not only the turret
    EXPECT_EQ(next->clickCount(), 1);
    // The night number has already moved on when the end of the night is reported. The fallback of
    // 1 differs from the expected 2, so a key that was never written fails the check.
    EXPECT_EQ(Prefs::GetInt(Prefs::NIGHT_KEY, 1), 2);
    EXPECT_EQ(Prefs::GetInt(Prefs::ZOMBIES_KILLED_KEY, 0), 5);
}

TEST_F(AppTest, WithAutomaticFireOffTheAutopilotAimsWithTheLookStickAndTapsFire) {
    PlayerPrefs::SetInt("AutoShoot", 0);
    GameSession session;
    Autopilot pilot(session.world(), Autopilot::Revive::Take);
    RunObserver observer(session.world());
    Button* fire = session.world().Find("FireButton")->GetComponent<Button>();

    const std::vector<RunEvent> events = Play(session, pilot, observer, IsNightEnd);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, RunEvent::Kind::NightEnd);
    EXPECT_EQ(events.back().killed, 5);
    // Clicks show that the button was tapped; the shots below show that rounds really left the
    // gun.
    EXPECT_GT(fire->clickCount(), 0);
    EXPECT_GT(events.back().shots, 0);
}

TEST_F(AppTest, AutopilotWalksAwayFromAZombieThatComesClose) {
    GameSession session;
    World& w = session.world();
    Autopilot pilot(w, Autopilot::Revive::Take);
    MakeZombiesDeadly(w);
    Joystick* stick = w.Find("MovementJoystick")->GetComponent<Joystick>();
    // Ends either with a zombie inside the safe distance or after 60 s without one; the assertion
    // after the loop tells the two apart.
    while (session.gameSeconds() < 60 && pilot.field().NearestZombieDistance() >= pilot.safeDistance) {
        pilot.Tick();
        session.Step();
    }
    ASSERT_LT(pilot.field().NearestZombieDistance(), pilot.safeDistance);
    // One more tick without a step: the stick now answers the positions read below, because
    // nothing has moved in between.
    pilot.Tick();
    const Vector3 p = pilot.field().playerPosition();
    Vector3 nearest = pilot.field().zombies().front();
    for (const Vector3& z : pilot.field().zombies())
        if ((z - p).magnitude() < (nearest - p).magnitude()) nearest = z;
    const Vector3 away = Vector3{p.x - nearest.x, 0, p.z - nearest.z}.normalized();
    // Projects the stick onto the direction away from the zombie, with Horizontal along world x
    // and Vertical along z. For away = (0.6, 0.8), a stick at (0.6, 0.8) gives 1, and one at (0.8,
    // -0.6), straight sideways, gives 0. At full deflection the 0.3 demanded below allows about 72
    // degrees off the exact line.
    const float along = away.x * stick->Horizontal() + away.z * stick->Vertical();
    EXPECT_GT(along, 0.3f) << "the stick should point away from the nearest zombie";
}

TEST_F(AppTest, AutopilotTakesTheReviveThenTheSecondDeathEndsTheRun) {
    GameSession session;
    Autopilot pilot(session.world(), Autopilot::Revive::Take);
    pilot.safeDistance = pilot.calmDistance = 0;  // it stands its ground
    RunObserver observer(session.world());
    MakeZombiesDeadly(session.world());

    // The predicate ignores the event and asks the observer, so play stops at the first event
    // handled once the run is over, and not at the first death.
    std::vector<RunEvent> events =
        Play(session, pilot, observer, [&](const RunEvent&) { return observer.runOver(); }, 400);
    std::vector<std::string> deaths;
    int nightStarts = 0;
    for (const RunEvent& e : events) {
        if (e.kind == RunEvent::Kind::ReviveOffer) {
            deaths.push_back("offer");  // the moment of the fall, before the choice
            EXPECT_EQ(e.night, 1);
        }
        if (e.kind == RunEvent::Kind::Death) {
            deaths.push_back(e.choice);
            EXPECT_EQ(e.night, 1);
            // The first death must carry the offer and the choice "revive", the second no offer
            // and the choice "final".
            EXPECT_EQ(e.reviveOffered, e.choice == "revive");
        }
        if (e.kind == RunEvent::Kind::NightStart) ++nightStarts;
    }
    EXPECT_EQ(deaths, (std::vector<std::string>{"offer", "revive", "final"}));
    EXPECT_EQ(nightStarts, 2);  // the revive brought the same night back
    // The fallback of -1 tells a stored 0 from a missing key, so the flag must really have been
    // written back.
    EXPECT_EQ(Prefs::GetInt(PlayerHealth::REVIVE_USED_KEY, -1), 0);  // the next run has its revive again
}

TEST_F(AppTest, AutopilotDeclinesTheReviveWhenToldAndTheRunResets) {
    Prefs::SetInt(Prefs::MONEY_KEY, 900);
    SaveManager::SaveData placed;
    placed.placedObjects.push_back({"00000000-0000-4000-8000-000000000001", "Barikat_wooden", 20, 576, 20, 0});
    // The file has to exist before the session starts, otherwise the closing check that it is gone
    // would pass without any reset.
    ASSERT_TRUE(Files::WriteFileAtomic(folder / "save.json", SaveManager::EncodeFile(placed)).ok);
    GameSession session;
    Autopilot pilot(session.world(), Autopilot::Revive::Decline);
    pilot.safeDistance = pilot.calmDistance = 0;
    RunObserver observer(session.world());
    MakeZombiesDeadly(session.world());

    std::vector<RunEvent> events =
        Play(session, pilot, observer, [&](const RunEvent&) { return observer.runOver(); }, 300);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, RunEvent::Kind::Death);
    EXPECT_EQ(events.back().choice, "decline");
    // Declining differs from a final death: the offer was made, so this stays true although no
    // revive followed.
    EXPECT_TRUE(events.back().reviveOffered);
    EXPECT_TRUE(session.world().Find("DeadPanel"));
    EXPECT_EQ(Prefs::GetInt(Prefs::MONEY_KEY, -1), 0);
    EXPECT_EQ(Prefs::GetInt(Prefs::NIGHT_KEY, -1), 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "save.json"));
}

TEST_F(AppTest, AutopilotToldToRestartBeginsANewRunFromTheDeathScreen) {
    GameSession session;
    Autopilot pilot(session.world(), Autopilot::Revive::Decline);
    pilot.safeDistance = pilot.calmDistance = 0;
    pilot.restartRuns = true;
    RunObserver observer(session.world());
    MakeZombiesDeadly(session.world());

    // Latches the end of the run, so the stop does not depend on runOver() still being true when
    // the next night starts. The first NightStart arrives with this false and is passed over; the
    // death sets it; the next NightStart ends the play.
    bool ended = false;
    std::vector<RunEvent> events = Play(
        session, pilot, observer,
        [&](const RunEvent& e) {
            ended = ended || observer.runOver();
            return ended && e.kind == RunEvent::Kind::NightStart;
        },
        300);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().night, 1) << "the new run begins at the first night";
    EXPECT_FALSE(session.world().Find("DeadPanel"));
    EXPECT_EQ(Prefs::GetInt(Prefs::NIGHT_KEY, -1), 1);
}

// The day through the controls: with money in the store the autopilot shops on the supplies
// screen, places what it bought round the middle of the field and then starts the night.
TEST_F(AppTest, AutopilotShopsPlacesAndStartsTheNight) {
    Prefs::SetInt(Prefs::MONEY_KEY, 3000);
    Prefs::Save();
    GameSession session;
    Autopilot pilot(session.world(), Autopilot::Revive::Take);
    RunObserver observer(session.world());
    pilot.day().armory().reserveShare = 1;  // the armory visit leaves this money to the defences
    const std::vector<RunEvent> events =
        Play(session, pilot, observer, [](const RunEvent& e) { return e.kind == RunEvent::Kind::NightStart; });
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, RunEvent::Kind::NightStart);

    std::vector<std::string> bought, placed;
    int spent = 0;
    for (const RunEvent& e : events) {
        if (e.kind == RunEvent::Kind::Buy) {
            bought.push_back(e.item);
            spent += e.price;
            // Each purchase must report the balance right after itself, even when several fall in
            // one step. Two purchases of 100 would have to show 2900 and then 2800. Money gained
            // or spent without a Buy event would break the sum as well.
            EXPECT_EQ(e.money, 3000 - spent);
        }
        if (e.kind != RunEvent::Kind::Place) continue;
        placed.push_back(e.type);
        // Distance from the world's origin on the ground plane; height plays no part.
        const float r = std::hypot(e.x, e.z);
        EXPECT_GT(r, 2.0f) << e.type;
        EXPECT_LT(r, 14.0f) << e.type;
    }
    // Three grenades first (a first run has none), then the dearest turret the money allows,
    // then barricades with half of what is left, then mines.
    ASSERT_GE(bought.size(), 4u);
    // Only the first four purchases have a fixed order here. The size check above keeps begin() +
    // 4 inside the list.
    EXPECT_EQ(std::vector<std::string>(bought.begin(), bought.begin() + 4),
              (std::vector<std::string>{"grenade", "grenade", "grenade", "Sniper"}));
    // Matches by prefix, so "Barikat_" accepts whichever kind of barricade the autopilot chose.
    auto has = [](const std::vector<std::string>& list, std::string_view prefix) {
        return std::any_of(list.begin(), list.end(), [&](const std::string& s) { return s.starts_with(prefix); });
    };
    EXPECT_TRUE(has(placed, "Barikat_"));
    EXPECT_TRUE(has(placed, "Turret_Sniper"));
    EXPECT_TRUE(has(placed, "Mine"));
    // Every reported placement must have its entry in the save data, with none left over.
    EXPECT_EQ(SaveManager::instance->data.placedObjects.size(), placed.size());
    // Everything bought was placed.
    for (std::string_view key : {Prefs::WOODEN_KEY, Prefs::ARMORED_KEY, Prefs::BOMBED_KEY, Prefs::ELECTRIC_KEY,
                                 Prefs::MINE_KEY, Prefs::TURRET_SNIPER_KEY})
        EXPECT_EQ(Prefs::GetInt(key, 0), 0) << key;
}

namespace {

bool Shown(World& world, std::string_view name) { return world.Find(name) != nullptr; }

// The first day of a game that starts with this money, the weapons owned and the last one;
// returns the events up to the first night's start.
std::vector<RunEvent> FirstDay(int money, const std::vector<std::string>& owned, const std::string& last) {
    Prefs::SetInt(Prefs::MONEY_KEY, money);
    for (const std::string& name : owned) Prefs::SetInt(Prefs::WeaponBoughtKey(name), 1);
    // With no last weapon given the key stays unwritten, as in a first game, instead of holding an
    // empty name.
    if (!last.empty()) Prefs::SetString(Prefs::LAST_WEAPON_KEY, last);
    Prefs::Save();
    GameSession session;
    Autopilot pilot(session.world(), Autopilot::Revive::Take);
    RunObserver observer(session.world());
    // The session ends with this function, but the preference store belongs to the fixture, so
    // tests can still read what the day wrote.
    return Play(session, pilot, observer, [](const RunEvent& e) { return e.kind == RunEvent::Kind::NightStart; });
}

std::vector<RunEvent> WeaponEvents(const std::vector<RunEvent>& events) {
    std::vector<RunEvent> out;
    for (const RunEvent& e : events)
        if (e.kind == RunEvent::Kind::Weapon) out.push_back(e);
    return out;
}

}  // namespace

TEST_F(AppTest, AScoreThresholdPassedInANightOpensTheSkillPanelAfterTheNightAndTheAutopilotSpendsThePoint) {
    GameSession session;
    World& w = session.world();
    Autopilot pilot(w, Autopilot::Revive::Take);
    RunObserver observer(w);
    Play(session, pilot, observer, IsNightEnd);
    const double nightEnd = session.gameSeconds();
    // A precondition: without the points for a skill the wait below would say nothing about the
    // panel.
    ASSERT_GE(Prefs::GetInt(Prefs::SCORE_KEY, 0), 100);  // the first threshold was passed

    double opened = -1;
    std::vector<RunEvent> skills;
    while (session.gameSeconds() < nightEnd + 5 && skills.empty()) {
        pilot.Tick();
        session.Step();
        // Keeps only the first sighting; -1 stands for not seen yet.
        if (opened < 0 && Shown(w, "SkillPanel")) opened = session.gameSeconds();
        for (const RunEvent& e : observer.Observe())
            if (e.kind == RunEvent::Kind::Skill) skills.push_back(e);
    }
    ASSERT_GT(opened, 0) << "the skill panel never opened";
    // Accepts a delay from about 0.558 to 0.642 s, since the opening is only noticed after a whole
    // step.
    EXPECT_NEAR(opened - nightEnd, 0.6, 2.5 / 60);
    ASSERT_EQ(skills.size(), 1u);
    EXPECT_EQ(skills[0].row, 2);  // health first
    EXPECT_EQ(skills[0].level, 1);
    EXPECT_EQ(skills[0].night, 2);  // the day leads to night 2
    EXPECT_EQ(Prefs::GetInt(Prefs::SkillRowLevelKey(2), 0), 1);
    EXPECT_FLOAT_EQ(w.FindObjectOfType<PlayerHealth>()->maxHealth, 150);
    // The loop above stopped on the step that reported the skill, so the panel gets two more
    // rounds to close.
    for (int i = 0; i < 2; ++i) {
        pilot.Tick();
        session.Step();
    }
    EXPECT_FALSE(Shown(w, "SkillPanel"));  // nothing left to spend: closed
}

TEST_F(AppTest, TheAutopilotBuysTheDearestBetterWeaponThatLeavesTheReserve) {
    // 1000 money keeps 350 back: 650 pays the shotgun (600) but not the rifle (1,200).
    const std::vector<RunEvent> events = FirstDay(1000, {}, "");
    const std::vector<RunEvent> weapons = WeaponEvents(events);
    // Buying and equipping the new weapon make one event together, not two.
    ASSERT_EQ(weapons.size(), 1u);
    EXPECT_EQ(weapons[0].weapon, "Shotgun");
    EXPECT_EQ(weapons[0].price, 600);
    EXPECT_EQ(weapons[0].money, 400);
    EXPECT_EQ(weapons[0].night, 1);
    EXPECT_EQ(Prefs::GetString(Prefs::LAST_WEAPON_KEY), "Shotgun");
    EXPECT_EQ(events.back().kind, RunEvent::Kind::NightStart);  // and the night began
}

TEST_F(AppTest, TheAutopilotBuysNothingThatWouldEatTheReserve) {
    // 380 money keeps 150 back: 230 pays nothing better than the pistol (the SMG is 250).
    const std::vector<RunEvent> events = FirstDay(380, {}, "");
    EXPECT_TRUE(WeaponEvents(events).empty());
    EXPECT_EQ(Prefs::GetString(Prefs::LAST_WEAPON_KEY), "");  // still the default pistol
    EXPECT_EQ(events.back().kind, RunEvent::Kind::NightStart);
}

TEST_F(AppTest, TheAutopilotEquipsAnOwnedBetterWeaponForNothing) {
    // 100 money could not pay the 250 of the SMG, so only the owned flag can explain the change,
    // at price 0 and with the money untouched.
    const std::vector<RunEvent> events = FirstDay(100, {"Smg", "Pistol"}, "Pistol");
    const std::vector<RunEvent> weapons = WeaponEvents(events);
    ASSERT_EQ(weapons.size(), 1u);
    EXPECT_EQ(weapons[0].weapon, "Smg");
    EXPECT_EQ(weapons[0].price, 0);
    EXPECT_EQ(weapons[0].money, 100);
    EXPECT_EQ(Prefs::GetString(Prefs::LAST_WEAPON_KEY), "Smg");
}
