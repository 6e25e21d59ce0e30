// nightsiege garage headless: an input file in the window's format taps through the garage
// screens and the command prints what changed in the store.
#include "app/front/GarageCommand.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"
#include "platform/render/Screen.h"
#include "platform/store/Files.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "scenes/garage/GarageScenes.h"
#include "store/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Takes the first object with this name whether it is active or not, because a control on a menu
// that is still closed must be found before the tap that opens it. Returns null when nothing
// matches.
GameObject* Named(const World& world, std::string_view name) {
    for (GameObject* o : world.objects())
        if (o->name == name) return o;
    return nullptr;
}

// The window pixel (from the top left) at the centre of a UI element.
Vector2 PixelOf(const World& world, std::string_view name) {
    GameObject* o = Named(world, name);
    // A missing control fails the test here without stopping it, and the early return then keeps
    // the null from being dereferenced.
    EXPECT_TRUE(o) << name;
    if (!o) return {};
    Vector3 corners[4];
    o->GetComponent<RectTransform>()->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal, so their average is the centre. UI heights count up from the
    // bottom while the input file counts down from the top, hence the subtraction: on the 960-high
    // screen a centre 200 above the bottom becomes 760.
    return {(corners[0].x + corners[2].x) / 2, static_cast<float>(Screen::height()) - (corners[0].y + corners[2].y) / 2};
}

// Points PlayerPrefs at an in-memory store for the length of one test. The destructor body runs
// before the members are destroyed, so PlayerPrefs lets go of the store while it still exists.
class GarageCommandTest : public ::testing::Test {
protected:
    GarageCommandTest() {
        Screen::SetResolution(540, 960);  // the command's headless screen
        PlayerPrefs::SetStore(&store);
    }
    ~GarageCommandTest() override { PlayerPrefs::SetStore(nullptr); }
    void Load(World& world, std::string_view scene) {
        // The scenes have to be registered before one can be loaded by name, and the world takes
        // one step before any rect is read from it.
        GarageScenes::Register(world);
        world.LoadScene(scene);
        world.Step();
    }
    GarageOptions Headless(const std::filesystem::path& input) {
        GarageOptions options;
        options.input = input.string();
        options.headless = true;
        return options;
    }
    MemoryPreferenceStore store;
    LogCapture log;
};

TEST_F(GarageCommandTest, HeadlessInputFileTapsThroughTheGarageAndPrintsWhatChanged) {
    // No prompt covers the screens in this visit.
    PlayerPrefs::SetInt("RateUssOylandi", 1);
    PlayerPrefs::SetInt("InstagrammOylandi", 1);
    PlayerPrefs::Save();
    World layout;
    // This world only tells where the controls lie. The taps are written to a file and played by
    // the command, not sent here.
    Load(layout, "Garage");
    const char* taps[] = {"TabRewards", "Day1", "EarnedOK", "TabFrontStickers", "FrontStickersItem1", "FrontStickersYes",
                          "TabLevels", "CheckpointLevelsLevel1Play"};
    std::ostringstream script;
    script << "# a first visit\n";
    // The order matters, as a tab has to be open before its buttons can be tapped. The eight taps
    // fall half a second apart from 0.5 to 4.0, which leaves 4.5 in the variable and puts the quit
    // at 5.5.
    double at = 0.5;
    for (const char* name : taps) {
        Vector2 p = PixelOf(layout, name);
        script << at << " click " << p.x << ' ' << p.y << '\n';
        at += 0.5;
    }
    script << at + 1 << " quit\n";
    TempFolder folder;
    ASSERT_TRUE(Files::WriteFileAtomic(folder / "taps.txt", script.str()).ok);

    std::ostringstream out, err;
    EXPECT_EQ(RunGarageCommand(Headless(folder / "taps.txt"), out, err), 0) << err.str();
    // Reward 1 pays 5000 and the sticker costs 3000, which leaves 2000.
    EXPECT_NE(out.str().find("coin: (none) -> 2000\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Day1: (none) -> 1\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("StickerN1: (none) -> 1\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Stickers: (none) -> 1\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("CheckpointPlayNew: (none) -> 1\n"), std::string::npos) << out.str();
}

// A lock lies over its button and takes the tap: a fresh garage neither plays locked level 21
// nor pays reward 2 in the visit that claimed reward 1.
TEST_F(GarageCommandTest, LockedLevelAndRewardButtonsTakeNoTap) {
    PlayerPrefs::SetInt("RateUssOylandi", 1);
    PlayerPrefs::SetInt("InstagrammOylandi", 1);
    PlayerPrefs::Save();
    World layout;
    Load(layout, "Garage");
    std::ostringstream script;
    double at = 0.5;
    for (const char* name : {"TabRewards", "Day1", "EarnedOK", "Day2", "TabLevels", "CheckpointLevelsLevel21Play"}) {
        Vector2 p = PixelOf(layout, name);
        script << at << " click " << p.x << ' ' << p.y << '\n';
        at += 0.5;
    }
    script << at + 1 << " quit\n";
    TempFolder folder;
    ASSERT_TRUE(Files::WriteFileAtomic(folder / "taps.txt", script.str()).ok);

    std::ostringstream out, err;
    EXPECT_EQ(RunGarageCommand(Headless(folder / "taps.txt"), out, err), 0) << err.str();
    // The full 5000 shows that the first reward's tap landed, so the two absences checked below
    // cannot come from a script that missed everything.
    EXPECT_NE(out.str().find("coin: (none) -> 5000\n"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("Day2"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("CheckpointPlayNew"), std::string::npos) << out.str();
}

TEST_F(GarageCommandTest, BadInputFileIsReportedWithItsLine) {
    TempFolder folder;
    // The second line steps back from 0.5 to 0.2, which the format refuses.
    ASSERT_TRUE(Files::WriteFileAtomic(folder / "taps.txt", "0.5 click 10 10\n0.2 click 5 5\n").ok);
    std::ostringstream out, err;
    EXPECT_EQ(RunGarageCommand(Headless(folder / "taps.txt"), out, err), 2);
    EXPECT_NE(err.str().find("line 2"), std::string::npos) << err.str();
    EXPECT_EQ(RunGarageCommand(Headless(folder / "absent.txt"), out, err), 2);
    // Both runs write to the same stream, which still holds the first message, so this looks for
    // words that belong to the unreadable file.
    EXPECT_NE(err.str().find("cannot read"), std::string::npos) << err.str();
}

}  // namespace
