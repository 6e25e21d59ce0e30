/*
 * These tests cover the level lists, the daily rewards, the prompts for rating and social pages,
 * the crash prompt and the promotion banners. What they share is a decision taken from a counter
 * or flag in the preferences, so a test stores values, lets the component start and then checks
 * both what is shown and what was written back. A later start of the game is imitated by a new
 * world or a new component over the same store. UrlOpener and Settings are global and are put back
 * after use.
 */
#include "GarageTestScene.h"

#include "garage/AdsOwn.h"
#include "garage/CheckpointLevels.h"
#include "garage/GarageKeys.h"
#include "garage/InstagramWanna.h"
#include "garage/RateUs.h"
#include "garage/RateUsWanna.h"
#include "garage/RewardsNew.h"
#include "platform/os/UrlOpener.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Settings.h"

namespace {

// Builds either list, since CheckpointLevels and ParkingLevels have the same fields. Stored
// progress must be set before the call, because the Step inside it makes the list read the keys.
// There are 20 locks for 21 levels: level 1 has none, and LockOf takes level numbers from 2 to 21.
template <class List>
List* MakeLevels(GarageTestScene& s) {
    List* levels = nullptr;
    s.world.Build([&] {
        levels = s.Object("Levels")->AddComponent<List>();
        levels->Level = s.Objects<20>("LevelLock", true);
        levels->LevelGame = s.Objects<21>("LevelGame", false);
        levels->loading = s.Object("loading", false);
        levels->click = s.Sound("click");
    });
    s.world.Step();
    return levels;
}

// Finishing level n opens level n + 1. CheckpointN1 to CheckpointN4 must equal 1 for that, while
// from CheckpointN5 on a larger value also counts.
TEST(GarageLevels, FirstFourLevelsUnlockOnlyAtExactlyOneTheRestAtOneOrMore) {
    GarageTestScene s;
    PlayerPrefs::SetInt("CheckpointN4", 2);
    PlayerPrefs::SetInt("CheckpointN5", 2);
    PlayerPrefs::SetInt("CheckpointN1", 1);
    PlayerPrefs::SetInt("CheckpointN20", 1);
    PlayerPrefs::SetInt("LevelN5", 1);  // the other list's key
    auto* levels = MakeLevels<CheckpointLevels>(s);
    EXPECT_FALSE(GarageTestScene::Shown(levels->LockOf(2)));
    EXPECT_TRUE(GarageTestScene::Shown(levels->LockOf(5))) << "CheckpointN4 = 2 keeps level 5 locked";
    EXPECT_FALSE(GarageTestScene::Shown(levels->LockOf(6))) << "CheckpointN5 = 2 unlocks level 6";
    EXPECT_FALSE(GarageTestScene::Shown(levels->LockOf(21)));
    // Levels 2, 6 and 21 are open, so 20 - 3 = 17 locks remain.
    EXPECT_EQ(GarageTestScene::CountShown(levels->Level), 17);
    EXPECT_EQ(GarageTestScene::CountShown(levels->LevelGame), 0) << "the garage switches no level on";
}

TEST(GarageLevels, ChoosingALevelStoresItAndLoadsThePlayScene) {
    GarageTestScene s;
    PlayerPrefs::SetInt("CheckpointPlayNew", 4);
    auto* levels = MakeLevels<ParkingLevels>(s);
    levels->LevelPlay(21);
    EXPECT_TRUE(GarageTestScene::Shown(levels->loading));
    EXPECT_TRUE(levels->click->isPlaying());
    // The choice is checked after Reopen and before the scene changes, as the play scene can find
    // it only if it was saved.
    s.store.Reopen();
    EXPECT_EQ(GarageTestScene::Int("LevelPlayNew"), 21);
    EXPECT_EQ(GarageTestScene::Int("CheckpointPlayNew"), 4) << "the two lists are independent";
    s.world.Advance(1);
    EXPECT_EQ(s.world.activeScene().name, "OyunYedek");
}

TEST(GarageLevels, PlaySceneSwitchesOnTheChosenLevelOnly) {
    struct Case {
        int stored;
        int expectedOn;  // 0: none
    };
    // The stored number counts from 1 and the array from 0, so 21 is the last valid choice. 0, 22
    // and -5 switch nothing on and must not reach the array as an index.
    for (Case c : {Case{21, 21}, Case{1, 1}, Case{0, 0}, Case{22, 0}, Case{-5, 0}}) {
        GarageTestScene s("OyunYedek");
        PlayerPrefs::SetInt("CheckpointPlayNew", c.stored);
        auto* levels = MakeLevels<CheckpointLevels>(s);
        EXPECT_EQ(GarageTestScene::CountShown(levels->LevelGame), c.expectedOn ? 1 : 0) << c.stored;
        if (c.expectedOn) {
            EXPECT_TRUE(GarageTestScene::Shown(levels->LevelGame[c.expectedOn - 1]));
        }
        EXPECT_EQ(GarageTestScene::CountShown(levels->Level), 20) << "locks are the garage's business";
    }
}

// Builds the rewards with every "done" mark off and every lock on. There are four marks but three
// locks, because the first reward has none: DayLocked[0] belongs to reward 2.
RewardsNew* MakeRewards(GarageTestScene& s) {
    RewardsNew* rewards = nullptr;
    s.world.Build([&] {
        rewards = s.Object("Rewards")->AddComponent<RewardsNew>();
        rewards->coinText = s.Label("coinText");
        rewards->goldText = s.Label("goldText");
        rewards->EarnedMenu = s.Object("EarnedMenu", false);
        rewards->ses = s.Sound("ses");
        rewards->DayDone = s.Objects<4>("DayDone", false);
        rewards->DayLocked = s.Objects<3>("DayLocked", true);
    });
    s.world.Step();
    return rewards;
}

// Claiming changes the coins and the mark at once, but locks are worked out when the component
// starts. goldText shows the size of the reward and coinText the balance; the two agree here
// because the balance began at 0.
TEST(GarageRewards, FirstRungPaysOnceAndTheNextLockLiftsAtTheNextStart) {
    GarageTestScene s;
    RewardsNew* rewards = MakeRewards(s);
    rewards->Day(1);
    EXPECT_EQ(GarageTestScene::Int("coin"), 5000);
    EXPECT_EQ(rewards->goldText->text, "5,000");
    EXPECT_EQ(rewards->coinText->text, "5,000");
    EXPECT_TRUE(GarageTestScene::Shown(rewards->EarnedMenu));
    EXPECT_TRUE(GarageTestScene::Shown(rewards->DayDone[0]));
    EXPECT_TRUE(GarageTestScene::Shown(rewards->DayLocked[0])) << "reward 2 stays locked until the scene starts again";
    rewards->Day(1);
    EXPECT_EQ(GarageTestScene::Int("coin"), 5000) << "a claimed rung never pays again";

    s.store.Reopen();  // the claim was committed with its coins
    // The second component starts from the stored claim, so it shows the first mark and lifts the
    // lock of reward 2. Reward 3 still waits for Day2.
    RewardsNew* again = MakeRewards(s);
    EXPECT_TRUE(GarageTestScene::Shown(again->DayDone[0]));
    EXPECT_FALSE(GarageTestScene::Shown(again->DayLocked[0]));
    EXPECT_TRUE(GarageTestScene::Shown(again->DayLocked[1]));
}

TEST(GarageRewards, ARungPaysOnlyAfterTheOneBeforeIt) {
    GarageTestScene s;
    RewardsNew* rewards = MakeRewards(s);
    // A claim out of order leaves no trace: no coins, no menu and no Day3 flag. If the flag were
    // written, reward 3 would be lost when its turn comes.
    rewards->Day(3);
    EXPECT_EQ(GarageTestScene::Int("coin"), 0);
    EXPECT_EQ(GarageTestScene::Int("Day3"), 0);
    EXPECT_FALSE(GarageTestScene::Shown(rewards->EarnedMenu));
    // Running balances, not rewards: 5,000, then + 10,000 = 15,000, + 15,000 = 30,000 and + 20,000
    // = 50,000. The loop claims all four without a restart, so payment depends on the stored flags
    // and not on the visible locks.
    const int expected[] = {5000, 15000, 30000, 50000};
    const char* shown[] = {"5,000", "10,000", "15,000", "20,000"};
    for (int d = 1; d <= 4; ++d) {
        rewards->Day(d);
        EXPECT_EQ(GarageTestScene::Int("coin"), expected[d - 1]) << d;
        EXPECT_EQ(rewards->goldText->text, shown[d - 1]) << d;
        EXPECT_EQ(GarageTestScene::Int("Day" + std::to_string(d)), 1) << d;
    }
    rewards->Day(4);
    rewards->Day(5);
    EXPECT_EQ(GarageTestScene::Int("coin"), 50000);
}

TEST(GarageRewards, CoinsStopAtTheLargestBalance) {
    GarageTestScene s;
    // One below the largest int. Adding 5000 in plain int arithmetic would overflow, so the
    // balance has to stop at the maximum.
    PlayerPrefs::SetInt("coin", std::numeric_limits<int>::max() - 1);
    RewardsNew* rewards = MakeRewards(s);
    rewards->Day(1);
    EXPECT_EQ(GarageTestScene::Int("coin"), std::numeric_limits<int>::max());
    EXPECT_EQ(rewards->coinText->text, "2,147,483,647");
}

class GaragePrompts : public ::testing::Test {
protected:
    // With no display, UrlOpener writes the address to the log, where a test can read it and no
    // browser opens. nullopt in the destructor removes this override.
    GaragePrompts() { UrlOpener::SetDisplayAvailable(false); }
    ~GaragePrompts() override {
        UrlOpener::SetDisplayAvailable(std::nullopt);
        Settings::SetCurrent(Settings{});
    }
};

TEST_F(GaragePrompts, RatePanelShowsOnTheTenthStartNotTheEleventhAndNeverAfterRating) {
    MemoryPreferenceStore store;
    std::vector<int> shownAt;
    // One pass is one start of the game: a new world over the same store. The panel shows at 10
    // and 30 but not at 20. It is rated at 30, so start 31 neither shows it nor counts, and
    // RateUss stays at 30.
    for (int start = 1; start <= 31; ++start) {
        World world;
        PlayerPrefs::SetStore(&store);
        world.RegisterScene("Garage", [](World&) {});
        world.LoadScene("Garage");
        RateUsWanna* prompt = nullptr;
        world.Build([&] { prompt = world.CreateGameObject("RatePanel")->AddComponent<RateUsWanna>(); });
        world.Step();
        if (prompt->gameObject()->activeSelf()) shownAt.push_back(start);
        if (start == 30) {
            LogCapture log;
            prompt->RateUsPuan();
            EXPECT_TRUE(log.Contains("Open this page in a browser: https://store.example.com/app/car-garage"));
        }
        PlayerPrefs::SetStore(nullptr);
    }
    EXPECT_EQ(shownAt, (std::vector<int>{10, 30}));
    PlayerPrefs::SetStore(&store);
    EXPECT_EQ(PlayerPrefs::GetInt("RateUssOylandi"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("RateUss"), 30) << "the counter stops with the prompt";
    PlayerPrefs::SetStore(nullptr);
}

TEST_F(GaragePrompts, RatePromptLogsItsCountersAsBareNumbers) {
    GarageTestScene s;
    PlayerPrefs::SetInt("RateUss", 7);
    s.world.Build([&] { s.Object("RatePanel")->AddComponent<RateUsWanna>(); });
    s.world.Step();
    auto messages = s.log.messages();
    ASSERT_GE(messages.size(), 2u);
    // The stored 7 is logged as it was read, before this start is added to it.
    EXPECT_EQ(messages[0], "7");
    EXPECT_EQ(messages[1], "0");
}

TEST_F(GaragePrompts, AddressThatIsNotHttpsIsRefusedAndTheRatingStillCounts) {
    Settings settings;
    settings.rateGameUrl = "market://details?id=car.garage";
    Settings::SetCurrent(settings);
    GarageTestScene s;
    RateUsWanna* prompt = nullptr;
    s.world.Build([&] { prompt = s.Object("RatePanel")->AddComponent<RateUsWanna>(); });
    s.world.Step();
    // The flag is set whether or not the page opens, so a refused address does not bring the
    // prompt back.
    prompt->RateUsPuan();
    EXPECT_TRUE(s.log.Contains("Refused to open \"market://details?id=car.garage\": only https:// addresses without "
                               "control characters are opened."));
    EXPECT_EQ(GarageTestScene::Int("RateUssOylandi"), 1);
}

TEST_F(GaragePrompts, SocialPanelShowsOnItsStartsAndTheGiftPaysOnce) {
    MemoryPreferenceStore store;
    std::vector<int> shownAt;
    for (int start = 1; start <= 28; ++start) {
        PlayerPrefs::SetStore(&store);
        {
            // The inner block ends the world before the store is detached from PlayerPrefs.
            World world;
            world.RegisterScene("Garage", [](World&) {});
            world.LoadScene("Garage");
            world.Build([&] { world.CreateGameObject("SocialPanel")->AddComponent<InstagramWanna>(); });
            world.Step();
            // A panel that is not due has switched itself off, so the search must include inactive
            // objects.
            if (world.FindObjectOfType<InstagramWanna>(true)->gameObject()->activeSelf()) shownAt.push_back(start);
        }
        PlayerPrefs::SetStore(nullptr);
    }
    // The gaps widen from 2 to 4 and then settle at 3. Start 28 is run as well, to show that
    // nothing follows directly after 27.
    EXPECT_EQ(shownAt, (std::vector<int>{2, 4, 8, 12, 15, 18, 21, 24, 27}));

    PlayerPrefs::SetStore(&store);
    {
        GarageTestScene s;
        // The constructor above has just installed the scene's own empty store, so the store with
        // the 28 counted starts has to be put back before the prompt is built.
        PlayerPrefs::SetStore(&store);
        InstagramWanna* prompt = nullptr;
        s.world.Build([&] {
            prompt = s.Object("SocialPanel")->AddComponent<InstagramWanna>();
            prompt->coinText = s.Label("coinText");
        });
        prompt->InstagramAc();
        prompt->InstagramAc();
        EXPECT_EQ(PlayerPrefs::GetInt("coin"), 15000) << "the gift is credited only while it was not taken";
        EXPECT_EQ(prompt->coinText->text, "15,000");
        EXPECT_EQ(PlayerPrefs::GetInt("InstagrammOylandi"), 1);
        PlayerPrefs::SetStore(&store);
    }
    PlayerPrefs::SetStore(nullptr);
}

// Passes collisions straight to the RateUs handler without running physics, which lets a test
// count them exactly. The wall is an ordinary obstacle and the player carries the tag "Oyuncu".
struct CrashRig {
    explicit CrashRig(GarageTestScene& s) {
        s.world.Build([&] {
            GameObject* carObject = s.Object("Car");
            car = carObject->AddComponent<Rigidbody>();
            prompt = carObject->AddComponent<RateUs>();
            prompt->car = car;
            prompt->rate = s.Object("rate", false);
            wall = s.Object("Wall");
            player = s.Object("Walker");
            player->tag = "Oyuncu";
        });
    }
    void Hit(GameObject* other) {
        Collision c;
        c.gameObject = other;
        prompt->OnCollisionEnter(c);
    }
    Rigidbody* car = nullptr;
    RateUs* prompt = nullptr;
    GameObject* wall = nullptr;
    GameObject* player = nullptr;
};

// The counter starts again after every 25 collisions, and the prompt appears when it becomes 1.
// That gives 1, 26 and 51, and after 60 collisions it stands at 60 - 50 = 10.
TEST(GarageCrashPrompt, ShowsAtCollisionsOneTwentySixAndFiftyOne) {
    GarageTestScene s("OyunYedek");
    CrashRig rig(s);
    std::vector<int> shownAt;
    for (int n = 1; n <= 60; ++n) {
        rig.Hit(rig.wall);
        if (rig.prompt->rate->activeSelf()) {
            shownAt.push_back(n);
            EXPECT_TRUE(rig.car->isKinematic);
            // Hiding the panel and releasing the car after each appearance makes the next one
            // visible as a new change.
            rig.prompt->rate->SetActive(false);
            rig.car->isKinematic = false;
        }
    }
    EXPECT_EQ(shownAt, (std::vector<int>{1, 26, 51}));
    EXPECT_EQ(GarageTestScene::Int("RateUs"), 10);
}

// A collision with the "Oyuncu" is counted but shows nothing, so it uses up the place at which the
// prompt would have come. The wall is then collision 2, and the next turn is at 26.
TEST(GarageCrashPrompt, NeverForTheOyuncuAndTheCounterDoesNotRollBack) {
    GarageTestScene s("OyunYedek");
    CrashRig rig(s);
    rig.Hit(rig.player);
    EXPECT_FALSE(rig.prompt->rate->activeSelf());
    EXPECT_FALSE(rig.car->isKinematic);
    EXPECT_EQ(GarageTestScene::Int("RateUs"), 1);
    rig.Hit(rig.wall);
    EXPECT_FALSE(rig.prompt->rate->activeSelf()) << "the second collision is not the first counted one";
}

TEST(GarageCrashPrompt, RealCollisionOfTheCarCounts) {
    GarageTestScene s("OyunYedek");
    RateUs* prompt = nullptr;
    s.world.Build([&] {
        GameObject* ground = s.Object("Ground");
        // The ground is 1 unit thick, so its upper face lies at height 0. The car falls from 2 and
        // lands well within the 2 seconds.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {20, 1, 20};
        GameObject* car = s.Object("Car");
        car->transform()->SetPosition({0, 2, 0});
        car->AddComponent<BoxCollider>();
        Rigidbody* body = car->AddComponent<Rigidbody>();
        prompt = car->AddComponent<RateUs>();
        prompt->car = body;
        prompt->rate = s.Object("rate", false);
    });
    s.world.Advance(2);
    EXPECT_EQ(GarageTestScene::Int("RateUs"), 1);
    EXPECT_TRUE(prompt->rate->activeSelf());
    EXPECT_TRUE(prompt->car->isKinematic);
}

// The stored number selects the banner, 0 to 2 for Ads1 to Ads3, and NextAd raises it by one and
// wraps from 2 to 0. Negative numbers are raised as well: -1 becomes 0 and shows Ads1, while -2
// becomes -1, which matches no banner.
TEST(GaragePromotion, BannersRotateAndWrapToTheFirst) {
    GarageTestScene s;
    PlayerPrefs::SetInt("AdsOwn", 2);
    AdsOwn* ads = nullptr;
    s.world.Build([&] {
        ads = s.Object("AdsOwn")->AddComponent<AdsOwn>();
        ads->Ads1 = s.Object("Ads1");
        ads->Ads2 = s.Object("Ads2");
        ads->Ads3 = s.Object("Ads3");
    });
    EXPECT_TRUE(ads->Ads3->activeSelf());
    EXPECT_FALSE(ads->Ads1->activeSelf());
    ads->NextAd();
    EXPECT_TRUE(ads->Ads1->activeSelf());
    EXPECT_FALSE(ads->Ads3->activeSelf());
    EXPECT_EQ(GarageTestScene::Int("AdsOwn"), 0);
    ads->NextAd();
    EXPECT_TRUE(ads->Ads2->activeSelf());
    PlayerPrefs::SetInt("AdsOwn", -1);
    ads->NextAd();  // 0
    EXPECT_TRUE(ads->Ads1->activeSelf());
    PlayerPrefs::SetInt("AdsOwn", -2);
    ads->NextAd();  // -1: none
    EXPECT_FALSE(ads->Ads1->activeSelf() || ads->Ads2->activeSelf() || ads->Ads3->activeSelf());
}

TEST(GaragePromotion, StorePagesComeFromSettings) {
    UrlOpener::SetDisplayAvailable(false);
    Settings settings;
    settings.otherGameUrls[2] = "https://store.example.com/app/third";
    Settings::SetCurrent(settings);
    GarageTestScene s;
    AdsOwn* ads = nullptr;
    s.world.Build([&] { ads = s.Object("AdsOwn")->AddComponent<AdsOwn>(); });
    // Games are numbered from 1, so 3 opens the address at index 2. Number 5 has no entry and is
    // answered with a message.
    ads->AdsOtherGame(3);
    ads->AdsMoreGames();
    ads->AdsOtherGame(5);
    EXPECT_TRUE(s.log.Contains("Open this page in a browser: https://store.example.com/app/third"));
    EXPECT_TRUE(s.log.Contains("Open this page in a browser: https://store.example.com/developer/maker"));
    EXPECT_TRUE(s.log.Contains("AdsOwn: there is no other game 5 to open."));
    // This test has no fixture to restore the globals, so it does so itself. EXPECT checks do not
    // leave the test early, and these lines are reached even after a failed one.
    UrlOpener::SetDisplayAvailable(std::nullopt);
    Settings::SetCurrent(Settings{});
}

}  // namespace
