// Without a display the window is refused as the README says (exit 4), instead of a window
// drawn on SDL's offscreen driver where nobody sees it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "store/TempFolder.h"
#include "support/ChildProcess.h"

TEST(NoDisplay, PlaySaysSoAndExitsFour) {
    TempFolder folder;
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy"
                                " ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 timeout 120 " +
                                ChildProcess::Program().string() + " play --data-dir " + (folder / "data").string() +
                                " --screenshot " + (folder / "shot.png").string() + " --after 0.2 >" +
                                (folder / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    const std::string out = FileText(folder / "out.txt");
    EXPECT_EQ(WEXITSTATUS(status), 4) << out;
    EXPECT_NE(out.find("the window needs a display"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(folder / "shot.png"));
}
