// `nightsiege garage` in a real window under a private Xvfb: the car and the shop are drawn
// where the scene says, and an input file that a person could have tapped buys a sticker that
// the store then holds.
#include "WindowShot.h"
#include "Xvfb.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "scenes/garage/GarageScenes.h"
#include "store/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

class GarageWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!x.running()) GTEST_SKIP() << "no X server for the window tests: " << x.reason();
        // The garage as the window lays it out (540 x 960), for the rects of its controls.
        Screen::SetResolution(540, 960);
        PlayerPrefs::SetStore(&layoutStore);
        GarageScenes::Register(layout);
        layout.LoadScene(std::string("Garage"));
        layout.Step();
        // A returning player: no rating or social prompt covers the shop on this visit.
        SqlitePreferenceStore store(data);
        store.SetInt("RateUssOylandi", 1);
        store.SetInt("InstagrammOylandi", 1);
        ASSERT_TRUE(store.Save());
    }
    void TearDown() override {
        PlayerPrefs::SetStore(nullptr);
        Screen::SetResolution(1080, 1920);
    }

    // A window-pixel box (origin top left) of a named control.
    std::array<float, 4> Box(const std::string& name) const {
        GameObject* o = nullptr;
        for (GameObject* each : layout.objects())  // the closed menus too
            if (each->name == name) o = each;
        EXPECT_NE(o, nullptr) << name;
        if (!o) return {};
        Vector3 c[4];
        o->GetComponent<RectTransform>()->GetWorldCorners(c);
        return {c[0].x, 960 - c[2].y, c[2].x, 960 - c[0].y};
    }
    std::string Centre(const std::string& name) const {
        const auto b = Box(name);
        return std::to_string(static_cast<int>((b[0] + b[2]) / 2)) + " " + std::to_string(static_cast<int>((b[1] + b[3]) / 2));
    }
    int Garage(const std::string& script, double after) {
        std::ofstream(folder.path() / "input.txt") << script;
        const std::string command = "DISPLAY=" + x.display() + " LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy" +
                                    " ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 timeout 300 " + Program().string() +
                                    " garage --data-dir " + data.string() + " --input " +
                                    (folder.path() / "input.txt").string() + " --screenshot " + shot.string() +
                                    " --after " + std::to_string(after) + " >" + (folder.path() / "out.txt").string() +
                                    " 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() const {
        std::ifstream in(folder.path() / "out.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    Xvfb x;
    TempFolder folder;
    std::filesystem::path data = folder.path() / "data";
    std::filesystem::path shot = folder.path() / "shot.png";
    MemoryPreferenceStore layoutStore;
    World layout;
};

bool CarRed(std::array<float, 3> c) { return c[0] > 0.15f && c[0] > 2.5f * c[1] && c[0] > 2.5f * c[2]; }

TEST_F(GarageWindowTest, TheCarAndTheShopTabsAreDrawnAndATappedStickerIsBoughtAndStored) {
    // The first gift pays for the bonnet sticker; the shop then shows its row.
    std::ostringstream script;
    double at = 0.5;
    for (const char* control : {"TabRewards", "Day1", "EarnedOK", "TabFrontStickers", "FrontStickersItem1", "FrontStickersYes"}) {
        script << at << " click " << Centre(control) << '\n';
        at += 0.5;
    }
    ASSERT_EQ(Garage(script.str(), at + 1), 0) << Output();
    EXPECT_NE(Output().find("StickerN1: (none) -> 1\n"), std::string::npos) << Output();

    SqlitePreferenceStore store(data);
    EXPECT_EQ(store.GetInt("StickerN1"), 1);
    EXPECT_EQ(store.GetInt("Stickers"), 1);
    EXPECT_EQ(store.GetInt("coin"), 5000 - 3000);

    std::optional<Png> png = ReadPng(shot);
    ASSERT_TRUE(png);
    ASSERT_EQ(png->width, 540);
    // The red car in the middle of the frame, above the shop.
    const auto menu = Box("FrontStickers");
    EXPECT_GT(png->Share(0, 150, 540, menu[1], CarRed), 0.04) << "the car's red body";
    // Every tab a dark button with its white caption, where its rect is.
    for (const char* tab : {"TabFrontStickers", "TabLevels", "TabRewards"}) {
        const auto b = Box(tab);
        EXPECT_GT(png->Share(b[0], b[1], b[2], b[3], [](auto c) { return Luminance(c) < 0.3f; }), 0.6) << tab;
        EXPECT_GT(png->Share(b[0], b[1], b[2], b[3], [](auto c) { return Luminance(c) > 0.8f; }), 0.02) << tab;
    }
    // The sticker menu is open: its title over the panel.
    EXPECT_GT(png->Share(menu[0], menu[1], menu[2], menu[1] + 80, [](auto c) { return Luminance(c) > 0.8f; }), 0.01);
}

}  // namespace
