// The window itself, under a private Xvfb: the program is run as a person would run it and
// its screenshots are read back. Rects come from the same scene laid out headless at the
// window's size, so the probes look where the game says its controls are.
#include "FrontFixture.h"
#include "WindowShot.h"
#include "Xvfb.h"

#include "app/front/PauseMenu.h"
#include "platform/store/Json.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "economy/RunStory.h"
#include "platform/store/Files.h"
#include "platform/store/PlayerPrefs.h"
#include "player/PlayerHealth.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>

namespace {

class WindowTest : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        if (!x.running()) GTEST_SKIP() << "no X server for the window tests: " << x.reason();
    }

    // Runs `nightsiege play ARGS` on the private display with its own data folder.
    int Play(const std::string& args) {
        // Mesa's software driver is unloaded at exit with a few allocations of its own still
        // held; the leak checker cannot name them, so it stays off for the window's process.
        // Address and undefined-behaviour checks stay on; the front end's logic is leak-checked
        // by the headless tests.
        // Mesa's software renderer takes a thread per core unless told; two leave the machine to
        // the tests running beside these.
        const std::string command = "DISPLAY=" + x.display() + " LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy" +
                                    " ASAN_OPTIONS=detect_leaks=0:abort_on_error=1" +
                                    " timeout 300 " + Program().string() + " play --data-dir " + data.string() + " " +
                                    args + " >" + (folder.path() / "out.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() const {
        std::ifstream in(folder.path() / "out.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path Script(const std::string& text) {
        const std::filesystem::path file = folder.path() / "input.txt";
        std::ofstream(file) << text;
        return file;
    }
    // A window-pixel box of a named object, in the scene laid out at the current Screen size.
    std::array<float, 4> Box(const std::string& name) const {
        Vector3 c[4];
        world->Find(name)->GetComponent<RectTransform>()->GetWorldCorners(c);
        const float h = static_cast<float>(Screen::height());
        return {c[0].x, h - c[2].y, c[2].x, h - c[0].y};
    }
    std::string At(Vector2 p) const { return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y)); }

    Xvfb x;
    std::filesystem::path data = folder.path() / "data";
    std::filesystem::path shot = folder.path() / "shot.png";
};

// The day's light on the ground, not too dark and not blue.
bool DayLit(std::array<float, 3> c) { return Luminance(c) > 0.3f && c[2] < c[0] + 0.1f; }
// The night's: dark and blue.
bool NightLit(std::array<float, 3> c) { return Luminance(c) < 0.25f && c[2] > c[0] + 0.03f; }

// The commonest colour of a box: the bare ground where most of the frame is ground.
std::array<float, 3> Commonest(const Png& png, int x0, int y0, int x1, int y1) {
    std::map<std::array<int, 3>, int> counts;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto c = png.At(x, y);
            ++counts[{static_cast<int>(c[0] * 255), static_cast<int>(c[1] * 255), static_cast<int>(c[2] * 255)}];
        }
    auto best = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; });
    return {best->first[0] / 255.0f, best->first[1] / 255.0f, best->first[2] / 255.0f};
}

TEST_F(WindowTest, TheFirstDayShowsItsLightTheReadoutsAndTheNextNightButton) {
    ASSERT_EQ(Play("--size 540x960 --screenshot " + shot.string() + " --after 1"), 0) << Output();
    std::optional<Png> png = ReadPng(shot);
    ASSERT_TRUE(png);
    ASSERT_EQ(png->width, 540);
    ASSERT_EQ(png->height, 960);
    EXPECT_GT(png->Share(DayLit), 0.5);  // the day's light over most of the frame

    const auto money = Box("MoneyText");
    EXPECT_GT(png->Share(money[0], money[1], money[2], money[3],
                         [](auto c) { return c[0] > 0.85f && c[1] > 0.7f && c[2] < 0.4f; }),
              0.01)
        << "the gold money text";
    const auto night = Box("NightText");
    EXPECT_GT(png->Share(night[0], night[1], night[2], night[3], [](auto c) { return Luminance(c) > 0.92f; }), 0.03)
        << "the white \"DAY 1\"";
    const auto next = Box("NextNightButton");
    EXPECT_GT(png->Share(next[0], next[1], next[2], next[3], [](auto c) { return c[0] > 0.4f && c[0] > 3 * c[1]; }), 0.6)
        << "the dark red next-night button";
}

// A night a few seconds in, in a landscape window, with a crowd released round the player as
// the wave begins (the first night's own five zombies die out of sight of the camera).
class NightTest : public WindowTest {
protected:
    void ExpectANightWithZombies(const std::string& script) {
        ASSERT_EQ(Play("--size 1280x720 --crowd 60 --input " + Script(script).string() + " --screenshot " +
                       shot.string() + " --after 15"),
                  0)
            << Output();
        std::optional<Png> png = ReadPng(shot);
        ASSERT_TRUE(png);
        // The open ground between the screens' controls.
        const int x0 = 330, y0 = 240, x1 = 860, y1 = 620;
        EXPECT_GT(png->Share(x0, 420, x1, 560, NightLit), 0.7) << "the night's darker, bluer light";
        EXPECT_LT(png->Share(x0, 420, x1, 560, DayLit), 0.05);
        // Zombies: whatever is not bare ground there, away from the player and the turret.
        const auto ground = Commonest(*png, x0, y0, x1, y1);
        int figures = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                if (x > 560 && x < 720 && y > 150 && y < 400) continue;
                const auto c = png->At(x, y);
                figures += std::abs(c[0] - ground[0]) + std::abs(c[1] - ground[1]) + std::abs(c[2] - ground[2]) > 0.06f;
            }
        EXPECT_GT(figures, 2500) << "zombies in the frame";
    }
};

TEST_F(NightTest, ClickingTheNextNightButtonBringsTheNightAndItsZombies) {
    Resize(1280, 720);  // where the button is in the window of the test
    ExpectANightWithZombies("0.5 click " + At(WindowCentre("NextNightButton")) + "\n");
}

TEST_F(NightTest, TheKeyboardAloneDoesTheSame) { ExpectANightWithZombies("0.5 key press N\n"); }

// On the portrait phone the view holds the whole circle the gun fires into: a crowd released
// 12 m round the player is in the frame a second after its release, not off its sides.
TEST_F(WindowTest, InPortraitACrowdTwelveMetresRoundThePlayerIsInTheFrame) {
    // The wave begins 7.3 s after the night is asked for: the crowd comes in at 7.8 s.
    ASSERT_EQ(Play("--size 540x960 --crowd 40 --crowd-distance 12 --input " + Script("0.5 key press N\n").string() +
                   " --screenshot " + shot.string() + " --after 9"),
              0)
        << Output();
    std::optional<Png> png = ReadPng(shot);
    ASSERT_TRUE(png);
    // The field round the player, inside the arrows along the edges, between the readouts above
    // and the stick below, less the player himself and the grenade button and magazine.
    const int x0 = 80, y0 = 250, x1 = 450, y1 = 700;
    auto control = [](int x, int y) {
        return (x > 360 && y > 285 && y < 390) || (x > 345 && y > 525 && y < 590);
    };
    const auto ground = Commonest(*png, x0, y0, x1, y1);
    int left = 0, right = 0, up = 0, down = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if ((std::abs(x - 270) < 40 && std::abs(y - 480) < 50) || control(x, y)) continue;
            const auto c = png->At(x, y);
            if (std::abs(c[0] - ground[0]) + std::abs(c[1] - ground[1]) + std::abs(c[2] - ground[2]) <= 0.06f) continue;
            (x < 270 ? left : right) += 1;
            (y < 480 ? up : down) += 1;
        }
    EXPECT_GT(left, 600) << "zombies on the left of the player";
    EXPECT_GT(right, 600) << "and on the right";
    EXPECT_GT(up, 600) << "ahead";
    EXPECT_GT(down, 600) << "and behind";
}

TEST_F(WindowTest, TheAutopilotPlaysAMinuteAndQuitsWithTheStoreIntact) {
    ASSERT_EQ(Play("--size 540x960 --autopilot --input " + Script("60 quit\n").string()), 0) << Output();
    // The store opens as it is (a broken one would have been moved aside) and holds the run.
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.sqlite3-journal"));
    SqlitePreferenceStore store(data);
    EXPECT_TRUE(store.HasKey("Night"));
    for (const auto& f : std::filesystem::directory_iterator(data)) {
        EXPECT_EQ(f.path().filename().string().find("corrupt"), std::string::npos) << f.path();
    }
    if (std::filesystem::exists(data / "save.json")) {
        EXPECT_GT(std::filesystem::file_size(data / "save.json"), 0u);
    }
}

// The game-over screen in the window at the three sizes: a run two nights long, its revive
// already spent, ends under a crowd, and the run's story shows under the screen's own figures.
// NIGHTSIEGE_KEEP_SHOTS=DIR keeps the screenshots there, to be looked at.
TEST_F(WindowTest, TheGameOverScreenTellsTheRunsStory) {
    PlayerHealth* player = world->FindObjectOfType<PlayerHealth>();  // where the screen's texts are
    player->TakeDamage(1e6f);
    player->OnNoThanks();
    world->Advance(0.5f);
    for (const auto& [w, h] : {std::pair{540, 960}, {1280, 720}, {1920, 1080}}) {
        std::filesystem::remove_all(data);
        {
            SqlitePreferenceStore store(data);
            PlayerPrefs::SetStore(&store);
            PlayerPrefs::SetInt("TutorialEnd", 1);
            PlayerPrefs::SetInt("FirstJoin", 1);
            EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::NIGHT_KEY, 3);
            EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::REVIVE_USED_KEY, 1);
            RunStory story;
            KillSources::Tally kills{};
            kills[KillSources::Index(KillSource::Gun)] = 14;
            kills[KillSources::Index(KillSource::TurretSmg)] = 9;
            story.AddNight(1, kills);
            story.AddNight(2, kills);
            story.startingMoney = 0;
            story.SaveInProgress();
            ASSERT_TRUE(EncryptedPlayerPrefs::Save());
            PlayerPrefs::SetStore(&this->store);
        }
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        ASSERT_EQ(Play("--size " + size + " --crowd 300 --crowd-distance 2 --input " +
                       Script("0.5 key press N\n").string() + " --screenshot " + shot.string() + " --after 25"),
                  0)
            << Output();
        if (const char* keep = std::getenv("NIGHTSIEGE_KEEP_SHOTS"))
            std::filesystem::copy_file(shot, std::filesystem::path(keep) / ("game-over-" + size + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        std::optional<Png> png = ReadPng(shot);
        ASSERT_TRUE(png);
        Resize(w, h);
        const auto story = Box("RunStoryText");
        EXPECT_GT(png->Share(story[0], story[1], story[2], story[3], [](auto c) { return Luminance(c) > 0.9f; }), 0.01)
            << size << ": the story's white lines";
        const auto title = Box("GameOverTitle");
        EXPECT_GT(png->Share(title[0], title[1], title[2], title[3], [](auto c) { return c[0] > 0.6f && c[0] > 2 * c[1]; }),
                  0.03)
            << size << ": the red GAME OVER";
        std::string why;
        SqlitePreferenceStore after(data);
        PlayerPrefs::SetStore(&after);
        const bool reset = EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::NIGHT_KEY, 0) == 1;
        PlayerPrefs::SetStore(&this->store);
        EXPECT_TRUE(reset) << size << ": the run ended";
        const std::optional<std::string> file = Files::ReadFile(data / "last-run.json");
        ASSERT_TRUE(file) << size << ": the last run is kept";
        const std::optional<RunStory> last = RunStory::FromJsonText(*file, &why);
        ASSERT_TRUE(last) << why;
        EXPECT_EQ(last->nightsSurvived, 2);
        EXPECT_GE(last->killsBy[KillSources::Index(KillSource::Gun)], 28);
    }
}

// Where a tap lands on an item of the pause panel at 540 x 960, in window pixels.
Vector2 PanelItem(const PauseMenu& menu, size_t i) {
    const Rect r = menu.items()[i].rect;
    return {r.center().x, 960 - r.center().y};
}

// A tap on the panel's item `i`, as the panel sees it.
void TapItem(PauseMenu& menu, size_t i) {
    const Vector2 at = PanelItem(menu, i);
    InputEvent e;
    e.x = at.x, e.y = at.y;
    e.kind = InputEvent::Kind::PointerDown;
    menu.Handle(e, 960);
    e.kind = InputEvent::Kind::PointerUp;
    menu.Handle(e, 960);
    menu.Layout(540, 960, false, true);
}

TEST_F(WindowTest, QuitFromThePausePanelAsksAndThenEndsTheGame) {
    PauseMenu menu;
    menu.Layout(540, 960, false, true);
    ASSERT_EQ(menu.items().back().label, "Quit");
    const Vector2 quit = PanelItem(menu, menu.items().size() - 1);
    TapItem(menu, menu.items().size() - 1);
    ASSERT_EQ(menu.items().size(), 2u);
    ASSERT_EQ(menu.items()[0].label, "Keep playing");
    const Vector2 sure = PanelItem(menu, 1);
    // One tap on Quit only asks; the game plays on to the screenshot.
    ASSERT_EQ(Play("--size 540x960 --input " + Script("0.5 key press Esc\n0.6 click " + At(quit) + "\n").string() +
                   " --screenshot " + shot.string() + " --after 1.5"),
              0)
        << Output();
    EXPECT_TRUE(std::filesystem::exists(shot)) << "the game ran on after the first tap on Quit";
    std::filesystem::remove(shot);
    ASSERT_EQ(Play("--size 540x960 --input " +
                   Script("0.5 key press Esc\n0.6 click " + At(quit) + "\n0.7 click " + At(sure) + "\n").string() +
                   " --screenshot " + shot.string() + " --after 3"),
              0)
        << Output();
    EXPECT_FALSE(std::filesystem::exists(shot)) << "the second tap quit before the screenshot";
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.sqlite3"));
}

// Esc shows the pause panel over a still game, and the file's clock runs on meanwhile, so the
// same file can resume and play on: a pause in a test or a bug report never hangs the run.
TEST_F(WindowTest, ThePausePanelShowsAndAFileResumesFromIt) {
    PauseMenu menu;
    menu.Layout(540, 960, false, true);
    const Rect quit = menu.items().back().rect;
    auto red = [](auto c) { return c[0] > 0.4f && c[0] > 3 * c[1]; };
    ASSERT_EQ(Play("--size 540x960 --input " + Script("0.5 key press Esc\n").string() + " --screenshot " +
                   shot.string() + " --after 1.5"),
              0)
        << Output();
    std::optional<Png> png = ReadPng(shot);
    ASSERT_TRUE(png);
    EXPECT_GT(png->Share(quit.xMin(), 960 - quit.yMax(), quit.xMax(), 960 - quit.yMin(), red), 0.6) << "the red Quit";

    // Paused from 0.5 to 1.5 on the file's clock: the click at 2 comes at 1 s of game time.
    const auto next = Box("NextNightButton");
    const std::string script = "0.5 key press Esc\n1.5 key press Esc\n2 click " + At(WindowCentre("NextNightButton")) + "\n";
    ASSERT_EQ(Play("--size 540x960 --input " + Script(script).string() + " --screenshot " + shot.string() + " --after 3"), 0)
        << Output();
    png = ReadPng(shot);
    ASSERT_TRUE(png);
    EXPECT_LT(png->Share(quit.xMin(), 960 - quit.yMax(), quit.xMax(), 960 - quit.yMin(), red), 0.2) << "the panel went";
    EXPECT_LT(png->Share(next[0], next[1], next[2], next[3], red), 0.2) << "the click after the pause started the night";
}

// A person mashing the keyboard: 2,000 presses of the keys the game answers (every binding,
// the pause, the walk over the buttons), several in a frame, from a fresh start through the
// tutorial, pauses and all. The game must still be running at the end to write the screenshot:
// no run of presses quits it (the pause panel's Quit asks, and wants Enter held).
TEST_F(WindowTest, TwoThousandMashedKeysNeverEndTheGame) {
    const std::vector<std::string> keys{"Space", "Enter", "Esc", "Tab", "Up", "Down", "Left", "Right", "LeftShift",
                                        "W", "A", "S", "D", "N", "1", "2", "B", "T", "M", "F", "Q", "E", "X", "R",
                                        "G", "F1"};
    std::mt19937 random(2027);
    std::string script;
    for (int i = 0; i < 2000; ++i)
        script += std::to_string(0.5 + i * 0.015) + " key press " + keys[random() % keys.size()] + "\n";
    ASSERT_EQ(Play("--size 540x960 --input " + Script(script).string() + " --screenshot " + shot.string() + " --after 31"), 0)
        << Output();
    EXPECT_TRUE(std::filesystem::exists(shot)) << "the game ran to the end of the presses";
}

TEST_F(WindowTest, AfterAResizeTheButtonIsClickedWhereItIsDrawn) {
    Resize(800, 600);
    const std::string clickAt = At(WindowCentre("NextNightButton"));
    const auto next = Box("NextNightButton");
    ASSERT_EQ(Play("--size 540x960 --input " + Script("0.3 resize 800 600\n1 click " + clickAt + "\n").string() +
                   " --screenshot " + shot.string() + " --after 2"),
              0)
        << Output();
    std::optional<Png> png = ReadPng(shot);
    ASSERT_TRUE(png);
    ASSERT_EQ(png->width, 800);
    EXPECT_LT(png->Share(next[0], next[1], next[2], next[3], [](auto c) { return c[0] > 0.4f && c[0] > 3 * c[1]; }), 0.2)
        << "the button went with the click";
}

TEST_F(WindowTest, ABadInputFileIsRefusedBeforeAnyWindowOpens) {
    EXPECT_EQ(Play("--input " + Script("1 click 5\n").string()), 2);
    EXPECT_NE(Output().find("line 1: expected 2 numbers after \"click\""), std::string::npos) << Output();
}

}  // namespace

// The pause panel's Settings opens the game's own settings screen, over the still game; Esc
// closes it back to the panel.
TEST_F(WindowTest, ThePausePanelsSettingsAreTheGamesSettingsScreen) {
    {
        // A returning player: the first run's tutorial keeps the settings locked.
        SqlitePreferenceStore store(data);
        store.Set("TutorialEnd", PrefValue{1});
        store.Set("FirstJoin", PrefValue{1});
        ASSERT_TRUE(store.Save());
    }
    const auto next = Box("NextNightButton");  // under the settings screen
    PauseMenu menu;
    menu.Layout(540, 960, false, true);
    const Rect quit = menu.items().back().rect;
    auto red = [](auto c) { return c[0] > 0.4f && c[0] > 3 * c[1]; };
    const std::string open = "0.5 key press Esc\n0.7 key press Down\n0.9 key press Enter\n";
    ASSERT_EQ(Play("--size 540x960 --input " + Script(open).string() + " --screenshot " + shot.string() + " --after 1.5"), 0)
        << Output();
    std::optional<Png> png = ReadPng(shot);
    ASSERT_TRUE(png);
    EXPECT_LT(png->Share(next[0], next[1], next[2], next[3], red), 0.1) << "the settings screen covers the day";
    EXPECT_LT(png->Share(quit.xMin(), 960 - quit.yMax(), quit.xMax(), 960 - quit.yMin(), red), 0.1) << "no pause panel";

    ASSERT_EQ(Play("--size 540x960 --input " + Script(open + "1.1 key press Esc\n").string() + " --screenshot " +
                   shot.string() + " --after 1.5"),
              0)
        << Output();
    png = ReadPng(shot);
    ASSERT_TRUE(png);
    EXPECT_GT(png->Share(quit.xMin(), 960 - quit.yMax(), quit.xMax(), 960 - quit.yMin(), red), 0.6) << "back to the panel";
}

// The very first frame shows the day, not the armory the start opens for a moment.
TEST_F(WindowTest, TheFirstFrameShowsNoPanelThatClosesAFrameLater) {
    ASSERT_EQ(Play("--size 540x960 --screenshot " + shot.string() + " --after 0"), 0) << Output();
    std::optional<Png> png = ReadPng(shot);
    ASSERT_TRUE(png);
    EXPECT_TRUE(DayLit(Commonest(*png, 200, 560, 340, 640))) << "the ground, not the armory's cards";
}

// The game's chatter goes to nightsiege.log in the data folder; the terminal keeps to warnings,
// errors and the command's own report.
TEST_F(WindowTest, TheLogGoesToTheDataFolderAndTheTerminalKeepsToWarnings) {
    ASSERT_EQ(Play("--size 540x960 --screenshot " + shot.string() + " --after 0.5"), 0) << Output();
    std::ifstream in(data / "nightsiege.log");
    const std::string log((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(log.find("info: [SAVE] Awake."), std::string::npos) << log;
    EXPECT_EQ(Output().find("[SAVE]"), std::string::npos) << Output();
}
