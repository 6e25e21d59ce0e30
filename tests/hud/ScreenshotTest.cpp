/*
 * Checks that F12 asks the capture device for a picture in the data folder, and that the log tells
 * only what really happened. A fake window holds each request until the test draws the frame,
 * which separates the asking from the written file. The fixture points the data folder at a
 * temporary one and undoes the shared settings after each test.
 */
#include "hud/ScreenshotManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/render/ScreenCapture.h"
#include "platform/store/DataFolder.h"
#include "store/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Holds requests until the test "draws the frame", then writes a stand-in file and answers.
class FakeWindow : public ScreenCaptureDevice {
public:
    std::vector<std::pair<std::filesystem::path, Done>> pending;
    void Capture(std::filesystem::path path, Done done) override { pending.emplace_back(std::move(path), std::move(done)); }
    void DrawFrame() {
        // Each callback runs while pending is being walked, so it must not ask for another
        // capture: that would add to the vector in the middle of the loop.
        for (auto& [path, done] : pending) {
            std::ofstream(path) << "png";
            done(ScreenCaptureResult{true, path, ""});
        }
        pending.clear();
    }
};

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is set before the manager is created, so no capture can go to the real data
        // folder.
        DataFolder::Set(folder.path());
        world.CreateGameObject("Debug")->AddComponent<ScreenshotManager>();
    }
    void TearDown() override {
        // The fake window is a local of the test body and no longer exists here, so the device
        // pointer must be dropped.
        ScreenCapture::SetDevice(nullptr);
        Input::Reset();
        DataFolder::Set({});
    }
    // Press and release get a step each, so a second call counts as a new press and not as a key
    // held down.
    void PressF12() {
        Input::SetKey(KeyCode::F12, true);
        world.Step();
        Input::EndFrame();
        Input::SetKey(KeyCode::F12, false);
        world.Step();
        Input::EndFrame();
    }

    TempFolder folder;
    LogCapture log;
    World world;
};

TEST_F(Screenshot, SuccessIsLoggedOnlyOnceTheFileIsWrittenAndNamesNeverRepeat) {
    FakeWindow window;
    ScreenCapture::SetDevice(&window);
    std::filesystem::create_directories(folder / "screenshots");
    std::ofstream(folder / "screenshots" / "screenshot.png") << "older";  // from an earlier run

    PressF12();
    ASSERT_EQ(window.pending.size(), 1u);
    EXPECT_TRUE(log.messages().empty()) << "nothing is claimed before the file exists";
    // The plain name is taken by the older file, so the numbering goes on with 2.
    EXPECT_EQ(window.pending[0].first, folder / "screenshots" / "screenshot-2.png");
    window.DrawFrame();
    PressF12();
    window.DrawFrame();

    const std::vector<std::string> lines = log.messages();
    // Each capture logs two lines, the message and then one with the path, so two captures make
    // four.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Screenshot alındı!");
    EXPECT_EQ(lines[2], "Screenshot alındı!");
    EXPECT_NE(lines[3].find("screenshot-3.png"), std::string::npos);
    std::ifstream older(folder / "screenshots" / "screenshot.png");
    std::string kept;
    older >> kept;
    EXPECT_EQ(kept, "older");
}

TEST_F(Screenshot, HoldingTheKeyTakesOneCapture) {
    FakeWindow window;
    ScreenCapture::SetDevice(&window);
    Input::SetKey(KeyCode::F12, true);
    world.Step();
    Input::EndFrame();
    // The key is still down in these two steps, but only the first one saw it go down.
    world.Step();
    world.Step();
    EXPECT_EQ(window.pending.size(), 1u);
}

TEST_F(Screenshot, HeadlessLogsAWarningWithTheReason) {
    // No device is set in this test, so the request ends at the null capture, which gives its
    // reason.
    PressF12();
    const std::vector<LogCapture::Line> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_NE(lines[0].message.find(NullScreenCapture::kReason), std::string::npos);
    EXPECT_NE(lines[0].message.find("Screenshot kaydedilemedi: "), std::string::npos);
}

}  // namespace

// A link planted as the screenshots folder would have captures written outside the data folder.
TEST_F(Screenshot, ALinkInPlaceOfTheFolderIsRefusedWithOneWarningAndNothingIsCaptured) {
    FakeWindow window;
    ScreenCapture::SetDevice(&window);
    TempFolder elsewhere;
    std::filesystem::create_directory_symlink(elsewhere.path(), folder / "screenshots");
    PressF12();
    // The second press is refused too, but must not add a second warning.
    PressF12();
    EXPECT_TRUE(window.pending.empty());
    const std::vector<LogCapture::Line> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_NE(lines[0].message.find("is a link"), std::string::npos) << lines[0].message;
    EXPECT_TRUE(elsewhere.Names().empty());
}
