// The first-run tutorial: the decision at the scene's creation (erase, skip, finished), the
// twelve steps with their hands, locks and hidden offers, and what the next launch keeps.
#include "economy/EncryptedPlayerPrefs.h"
#include "economy/MoneyManager.h"
#include "garage/GarageKeys.h"
#include "platform/core/World.h"
#include "platform/store/DataFolder.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/ui/Button.h"
#include "store/TempFolder.h"
#include "waves/TutorialManager.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

// One load of a scene that holds only the tutorial and the controls it works on.
struct TutorialScene {
    // Declared first and so destroyed last; the pointers below refer to objects made in it.
    World world;
    TutorialManager* t = nullptr;
    MoneyManager* money = nullptr;
    GameObject* panel = nullptr;
    GameObject* dayControl = nullptr;  // hidden during step 0
    GameObject *armory = nullptr, *supplies = nullptr, *next = nullptr;
    GameObject *armoryClose = nullptr, *suppliesClose = nullptr, *mine = nullptr, *turret = nullptr;
    Button* locked = nullptr;
    std::array<GameObject*, 12> hands{};

    // With started false no frame is stepped, so a test sees what creating the scene did on its
    // own, before any later start work. With true, one step has run when the constructor returns.
    explicit TutorialScene(bool started = true) {
        world.Build([this] {
            t = world.CreateGameObject("TutorialManager")->AddComponent<TutorialManager>();
            money = world.CreateGameObject("MoneyManager")->AddComponent<MoneyManager>();
            auto make = [this](const std::string& name) { return world.CreateGameObject(name); };
            panel = make("TutorialPanel");
            dayControl = make("BarricadesButton");
            armory = make("ArmoryButton");
            supplies = make("SuppliesButton");
            next = make("NextNightButton");
            armoryClose = make("WeaponPanelClose");
            suppliesClose = make("MarketPanelClose");
            mine = make("SupplyRow_mine");
            turret = make("TurretOffers");
            locked = make("SettingsButton")->AddComponent<Button>();
            // Hand i carries the number i + 1 in its name. Each begins hidden, so that ShownHands
            // reports only hands the tutorial itself has switched on.
            for (int i = 0; i < 12; ++i) {
                hands[static_cast<size_t>(i)] = make("TutorialHand" + std::to_string(i + 1));
                hands[static_cast<size_t>(i)]->SetActive(false);
                t->hands[static_cast<size_t>(i)] = hands[static_cast<size_t>(i)];
            }
            panel->SetActive(false);
            t->tutorialPanel = panel;
            t->objectsToDisableAtStart = {dayControl};
            t->armory = armory;
            t->supplies = supplies;
            t->nextDayButton = next;
            t->armoryCloseButton = armoryClose;
            t->suppliesCloseButton = suppliesClose;
            t->moneyManager = money;
            t->buttonsToDisable = {locked};
            t->mine = mine;
            t->turret = turret;
        });
        if (started) world.Step();
    }

    // Which hands are shown, as "1" .. "12" joined by spaces.
    std::string ShownHands() const {
        std::string out;
        // With hands[1] and hands[2] active the result is "2 3"; with none active it is empty.
        for (size_t i = 0; i < hands.size(); ++i)
            if (hands[i]->activeSelf()) out += (out.empty() ? "" : " ") + std::to_string(i + 1);
        return out;
    }
};

class Tutorial : public ::testing::Test {
protected:
    // Points the preferences and the data folder at this fixture before a test body builds its
    // first scene, since the tutorial reads both while the scene is being created.
    void SetUp() override {
        PlayerPrefs::SetStore(&store);
        DataFolder::Set(folder.path());
    }
    // PlayerPrefs was given the address of a member, so it is detached here, before the fixture
    // and its store are destroyed.
    void TearDown() override {
        PlayerPrefs::SetStore(nullptr);
        DataFolder::Set({});
    }
    void WriteSaveFile() const { std::ofstream(folder / "save.json") << "saved defences"; }
    bool SaveFileExists() const { return std::filesystem::exists(folder / "save.json"); }
    // A store with progress in it, as a player leaves it.
    void StoreProgress(int night) {
        // Encrypted and plain keys are both written, so an erase has to deal with either kind.
        // Neither TutorialEnd nor FirstJoin is set, which leaves the decision at the next launch
        // to the night given unless a test has set them.
        EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::NIGHT_KEY, night);
        EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::MONEY_KEY, 480);
        EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::SkillRowLevelKey(1), 2);
        EncryptedPlayerPrefs::SetString(EncryptedPlayerPrefs::LAST_WEAPON_KEY, "Smg");
        PlayerPrefs::SetInt("GameVolume", 0);
        PlayerPrefs::SetString("countryCode", "TR");
        PlayerPrefs::Save();
        WriteSaveFile();
    }
    // Walks the steps from 0 to the one given, pressing what each hand points at.
    static void WalkTo(TutorialScene& s, int step) {
        // Entry i takes the tutorial from step i to the next one, the last entry to kFinished.
        // Entry 1 sets the step by hand, because the move from 1 to 2 does not come from a
        // tutorial operation called here.
        const std::function<void()> presses[] = {
            [&] { s.t->CompleteTutorial1(); }, [&] { s.t->whichTutorial = 2; s.t->CheckTutorial(); },
            [&] { s.t->ArmoryTutorial(); },    [&] { s.t->ArmoryCompleted(); },
            [&] { s.t->ArmoryClose(); },       [&] { s.t->SuppliesTutorial(); },
            [&] { s.t->SuppliesCompleted(); }, [&] { s.t->SuppliesClose(); },
            [&] { s.t->BarikatsOn(); },        [&] { s.t->BarikatsOKEY(); },
            [&] { s.t->BarikatsOKEY2(); },     [&] { s.t->CompleteTutorial1(); }};
        // Each walk begins at entry 0, wherever the scene stands. From step 3 to 4, entry 0 is out
        // of turn and ignored, entry 1 puts the step back to 2, and entries 2 and 3 lead through 3
        // to 4. The limit of 12 ends the loop when a press fails to move the tutorial.
        for (int i = 0; s.t->whichTutorial != step && i < 12; ++i) presses[i]();
        // A failed ASSERT leaves only this helper; the calling test still goes on with its next
        // line.
        ASSERT_EQ(s.t->whichTutorial, step);
    }

    // One store serves the whole test, so a second TutorialScene in the same test reads what the
    // first left behind, as a second launch would.
    MemoryPreferenceStore store;
    TempFolder folder;
};

TEST_F(Tutorial, HelloWorldAFirstLaunchShowsThePanelAndTheFirstHandAMomentLater) {
    TutorialScene s;
    EXPECT_EQ(s.t->whichTutorial, 0);
    EXPECT_TRUE(s.panel->activeSelf());
    EXPECT_FALSE(s.dayControl->activeSelf());
    EXPECT_FALSE(s.armory->activeSelf());
    EXPECT_FALSE(s.supplies->activeSelf());
    // After 0.1 s there is no hand yet and after 0.2 s the first is there, which brackets the
    // delay without fixing its exact length.
    s.world.Advance(0.1f);
    EXPECT_EQ(s.ShownHands(), "");
    s.world.Advance(0.1f);
    EXPECT_EQ(s.ShownHands(), "1");
}

TEST_F(Tutorial, EveryStartBeforeTheEndErasesTheZombieGamesKeysAndSaveFileButNotTheGarages) {
    StoreProgress(3);
    // The 7 is a marker: reading it back later proves the garage's values were left alone, not
    // merely that the keys exist.
    for (const std::string& key : GarageKeys::All()) PlayerPrefs::SetInt(key, 7);
    PlayerPrefs::SetInt("SomeoneElsesKey", 1);
    // Commits the setup, so that a pending write found after the scene is created could only come
    // from the erase.
    PlayerPrefs::Save();
    TutorialScene s(false);  // created, nothing started yet: what the others will read
    EXPECT_FALSE(SaveFileExists());
    // Walks what is left in the store instead of a fixed list, so a zombie game key added to
    // StoreProgress is covered without a change here.
    for (const PrefEntry& e : store.Entries())
        EXPECT_FALSE(TutorialManager::IsZombieGameKey(e.key)) << e.key << " survived the erase";
    for (const std::string& key : GarageKeys::All()) EXPECT_EQ(PlayerPrefs::GetInt(key, 0), 7) << key;
    EXPECT_TRUE(PlayerPrefs::HasKey("SomeoneElsesKey"));
    EXPECT_FALSE(store.HasPendingWrites()) << "the erase is committed before anything else runs";
    EXPECT_EQ(s.t->whichTutorial, 0);
}

// StoreProgress sets neither flag, so the stored night alone decides. Night 5 counts as a
// returning player and both flags are written; night 4, in the next test, is still erased.
TEST_F(Tutorial, AStoreAtNightFiveWithoutFirstJoinSkipsWithoutAnErase) {
    StoreProgress(5);
    TutorialScene s;
    EXPECT_EQ(s.t->whichTutorial, TutorialManager::kFinished);
    EXPECT_FALSE(s.panel->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialEnd", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("FirstJoin", 0), 1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::MONEY_KEY, 0), 480);
    EXPECT_TRUE(SaveFileExists());
    s.world.Advance(1);
    EXPECT_EQ(s.ShownHands(), "");
}

TEST_F(Tutorial, AStoreAtNightFourIsAFirstLaunch) {
    StoreProgress(4);
    TutorialScene s;
    EXPECT_EQ(s.t->whichTutorial, 0);
    // The 480 stored above reads as the default 0, which shows that the erase ran.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::MONEY_KEY, 0), 0);
}

TEST_F(Tutorial, TheStepsMoveTheHandsInTurn) {
    TutorialScene s;
    // Lets the first hand appear, so that the empty list expected after the first press shows it
    // being hidden rather than never shown.
    s.world.Advance(0.2f);
    struct Step {
        std::function<void(TutorialManager&)> press;
        int step;
        const char* hands;
    };
    // Rows build on each other: each press acts on the state the row before it left, so their
    // order cannot change. Hand 2 stays in every list from the second row on, because nothing in
    // this scene plays the skill that would hide it.
    const Step steps[] = {
        {[](TutorialManager& t) { t.CompleteTutorial1(); }, 1, ""},
        {[](TutorialManager& t) { t.CheckTutorial(); }, 1, "2"},  // the day after the first night
        {[](TutorialManager& t) { t.whichTutorial = 2; t.CheckTutorial(); }, 2, "2 3"},  // the skill hides its own hand
        {[](TutorialManager& t) { t.ArmoryTutorial(); }, 3, "2 4"},
        {[](TutorialManager& t) { t.ArmoryCompleted(); }, 4, "2 5"},
        {[](TutorialManager& t) { t.ArmoryClose(); }, 5, "2 6"},
        {[](TutorialManager& t) { t.SuppliesTutorial(); }, 6, "2 7"},
        {[](TutorialManager& t) { t.SuppliesCompleted(); }, 7, "2 8"},
        {[](TutorialManager& t) { t.SuppliesClose(); }, 8, "2 9"},
        {[](TutorialManager& t) { t.BarikatsOn(); }, 9, "2 10"},
        {[](TutorialManager& t) { t.BarikatsOKEY(); }, 10, "2 11"},
        {[](TutorialManager& t) { t.BarikatsOKEY2(); }, 11, "2 12"},
        {[](TutorialManager& t) { t.CompleteTutorial1(); }, TutorialManager::kFinished, "2"},
    };
    for (const Step& st : steps) {
        st.press(*s.t);
        EXPECT_EQ(s.t->whichTutorial, st.step);
        EXPECT_EQ(s.ShownHands(), st.hands) << "at step " << st.step;
    }
}

// At step 2 the four calls belong to other steps: ArmoryCompleted to 3, SuppliesTutorial to 5,
// BarikatsOKEY2 to 10, and CompleteTutorial1 to 0 and 11. Neither the step nor the shown hand
// (index 2, the third) may move.
TEST_F(Tutorial, StepOperationsOutOfTurnAreIgnored) {
    TutorialScene s;
    WalkTo(s, 2);
    s.t->ArmoryCompleted();
    s.t->SuppliesTutorial();
    s.t->BarikatsOKEY2();
    s.t->CompleteTutorial1();
    EXPECT_EQ(s.t->whichTutorial, 2);
    EXPECT_TRUE(s.hands[2]->activeSelf());
}

// CompleteTutorial1 is in turn at step 0, so only the inactive object can be what holds it back.
TEST_F(Tutorial, TheFirstStepNeedsTheTutorialsOwnObject) {
    TutorialScene s;
    s.t->gameObject()->SetActive(false);
    s.t->CompleteTutorial1();
    EXPECT_EQ(s.t->whichTutorial, 0);
}

TEST_F(Tutorial, TheArmoryStepStartsFromExactlyThirtyFiveAndHidesTheBigOffers) {
    // The balances lie below, just beside and far above 35, so the amount must be set outright,
    // not topped up or capped. Each pass starts a scene with the tutorial unfinished, which erases
    // the stored money, so a 35 left by the pass before cannot satisfy the stored check.
    for (int before : {0, 34, 36, 100000}) {
        TutorialScene s;
        WalkTo(s, 1);
        s.money->money = before;
        s.t->whichTutorial = 2;
        s.t->CheckTutorial();
        EXPECT_EQ(s.money->money, 35) << before;
        EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::MONEY_KEY, 0), 35) << "stored at once";
        EXPECT_FALSE(s.mine->activeSelf());
        EXPECT_FALSE(s.turret->activeSelf());
    }
}

TEST_F(Tutorial, TheFirstDayHidesTheNextNightAndTheSuppliesUntilTheirTurn) {
    TutorialScene s;
    WalkTo(s, 1);
    // At step 1 this call stands for the day after the first night; it hides the two buttons
    // without moving the step.
    s.t->CheckTutorial();
    EXPECT_FALSE(s.next->activeSelf());
    EXPECT_FALSE(s.supplies->activeSelf());
    WalkTo(s, 5);  // the armory closed: the hand points at the supplies, so they are back
    EXPECT_TRUE(s.supplies->activeSelf());
    EXPECT_TRUE(s.hands[5]->activeSelf());
}

// Checks both sides of each change: a close button is hidden at 3 and back at 4, or hidden at 6
// and back at 7. The locked button and the big offers are checked at 9 and again at 10, which ties
// their return to BarikatsOKEY.
TEST_F(Tutorial, ShopClosesAreHiddenWhileTheirHandsPointElsewhereAndLocksHoldUntilStepTen) {
    TutorialScene s;
    EXPECT_TRUE(s.locked->interactable);
    WalkTo(s, 1);
    EXPECT_FALSE(s.locked->interactable);
    EXPECT_TRUE(s.dayControl->activeSelf());
    WalkTo(s, 3);
    EXPECT_FALSE(s.armoryClose->activeSelf());
    WalkTo(s, 4);
    EXPECT_TRUE(s.armoryClose->activeSelf());
    WalkTo(s, 6);
    EXPECT_FALSE(s.suppliesClose->activeSelf());
    WalkTo(s, 7);
    EXPECT_TRUE(s.suppliesClose->activeSelf());
    WalkTo(s, 9);
    EXPECT_FALSE(s.locked->interactable);
    EXPECT_FALSE(s.mine->activeSelf());
    WalkTo(s, 10);
    EXPECT_TRUE(s.locked->interactable);
    EXPECT_TRUE(s.mine->activeSelf());
    EXPECT_TRUE(s.turret->activeSelf());
}

TEST_F(Tutorial, AFinishedTutorialIsRememberedAndTheNextLaunchKeepsEverything) {
    {
        // The block ends the first launch: its world is gone before the store is looked at.
        TutorialScene s;
        WalkTo(s, TutorialManager::kFinished);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialEnd", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("FirstJoin", 0), 1);
    EXPECT_FALSE(store.HasPendingWrites());
    // Night 2 is below the night that skips the tutorial, so only the stored flags can keep this
    // progress.
    StoreProgress(2);
    TutorialScene next;
    EXPECT_EQ(next.t->whichTutorial, TutorialManager::kFinished);
    EXPECT_FALSE(next.panel->activeSelf());
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::MONEY_KEY, 0), 480);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::NIGHT_KEY, 0), 2);
    EXPECT_TRUE(SaveFileExists());
}

TEST_F(Tutorial, AnAbandonedTutorialStartsAgainFromStepZeroWithTheStoreErased) {
    {
        TutorialScene s;
        // Step 7 is past the middle but short of kFinished, so the next launch has no finished
        // tutorial to go by and does not resume at 7.
        WalkTo(s, 7);
    }
    StoreProgress(2);
    TutorialScene next;
    EXPECT_EQ(next.t->whichTutorial, 0);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::MONEY_KEY, 0), 0);
    EXPECT_FALSE(SaveFileExists());
}

}  // namespace

// A store lost at this start (moved aside as damaged, or not opened) reads as a tutorial never
// finished; the erase would then take the placed defences that save.json still holds.
TEST_F(Tutorial, AStoreLostAtThisStartErasesNothingAndKeepsTheSaveFile) {
    for (const std::string& damage : {std::string("not a database at all, only text"), std::string()}) {
        TempFolder data;
        DataFolder::Set(data.path());
        std::ofstream(data / "prefs.sqlite3") << damage;  // empty: what a power cut can leave
        std::ofstream(data / "save.json") << "saved defences";
        // Declared after its folder, so it is destroyed before the folder is removed.
        SqlitePreferenceStore lost(data.path());
        // This is how the store reports that earlier contents could not be read; without it the
        // case would not be testing a lost store.
        ASSERT_TRUE(lost.UnreadAtOpen().has_value()) << "damage: " << damage;
        PlayerPrefs::SetStore(&lost);
        TutorialScene s(false);
        EXPECT_TRUE(std::filesystem::exists(data / "save.json")) << "damage: " << damage;
        // The tutorial still begins from the start; only the erase is held back.
        EXPECT_EQ(s.t->whichTutorial, 0);
        // Goes back to the fixture's store before the local one is destroyed at the end of the
        // pass, or PlayerPrefs would keep a dangling pointer.
        PlayerPrefs::SetStore(&store);
    }
    {
        // A folder in the store's place: refused and left alone, and nothing of it was read.
        TempFolder data;
        DataFolder::Set(data.path());
        std::filesystem::create_directory(data / "prefs.sqlite3");
        std::ofstream(data / "save.json") << "saved defences";
        SqlitePreferenceStore refused(data.path());
        PlayerPrefs::SetStore(&refused);
        { TutorialScene s(false); }
        EXPECT_TRUE(std::filesystem::exists(data / "save.json"));
        PlayerPrefs::SetStore(&store);
    }
    // A store that is simply new still erases.
    TempFolder fresh;
    DataFolder::Set(fresh.path());
    std::ofstream(fresh / "save.json") << "saved defences";
    SqlitePreferenceStore empty(fresh.path());
    // No prefs.sqlite3 exists here, which counts as new, whereas the zero-byte file in the loop
    // above counts as lost. With nothing unread, the erase goes ahead and save.json disappears.
    EXPECT_FALSE(empty.UnreadAtOpen());
    PlayerPrefs::SetStore(&empty);
    { TutorialScene s(false); }
    EXPECT_FALSE(std::filesystem::exists(fresh / "save.json"));
    PlayerPrefs::SetStore(&store);
}
