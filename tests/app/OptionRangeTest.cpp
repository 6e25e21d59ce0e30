// Every number the command line takes has a range, checked on the text before any work starts;
// the message says the range in words and the program exits 105. Before, "bench --seconds 1e9"
// threw length_error, "bench --seconds nan" crashed, "bench --zombies 1000000" ran until killed,
// "play --after nan" waited for ever and "--nights 0" printed CLI11's float bounds.
#include <gtest/gtest.h>

#include "app/commands/OptionRange.h"
#include "store/TempFolder.h"
#include "support/ChildProcess.h"

TEST(OptionRange, WholeNumbersAndSecondsAreReadOnlyInsideTheirRange) {
    // Both ends belong to the range: 5000 and 0 are read, while 5001 and -1 below are refused.
    EXPECT_EQ(OptionRange::WholeIn("5000", 0, 5000), 5000);
    EXPECT_EQ(OptionRange::WholeIn("0", 0, 5000), 0);
    // The whole text must be plain digits of a number in range. So "1e3" is refused although its
    // value of 1000 would fit, as are a leading space and a trailing letter, and "99999999999" is
    // too large for a 32-bit int rather than being wrapped into one.
    for (const char* bad : {"5001", "-1", "2.5", "1e3", "", " 5", "5x", "99999999999", "nan"})
        EXPECT_FALSE(OptionRange::WholeIn(bad, 0, 5000)) << bad;
    // INT_MAX as the upper end stands for no limit worth telling the player, so the words name the
    // lower end only.
    EXPECT_EQ(OptionRange::WholeWords(1, INT_MAX), "a whole number of at least 1");
    EXPECT_EQ(OptionRange::WholeWords(0, 5000), "a whole number from 0 to 5000");
}

TEST(OptionRange, AWindowSizeIsReadOnlyAsWidthByHeightInsideTheWindowsRange) {
    // No accepted size is this small, so 1 and 2 can only be the values set here, and being
    // different they also show which of the two was written.
    int w = 1, h = 2;
    EXPECT_TRUE(OptionRange::WindowSizeIn("1280x720", w, h));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // A capital X separates the numbers as well, and 160 by 120 is the smallest size taken.
    EXPECT_TRUE(OptionRange::WindowSizeIn("160X120", w, h));
    EXPECT_EQ(w, 160);
    // The first three miss the range by one number each; the rest are malformed. "160x119" has a
    // good width and a bad height, so it catches a reader that stores the width before it has
    // checked the height.
    for (const char* bad : {"159x120", "160x119", "16385x720", "1280", "1280x", "1280x720x", "1280*720", "x720", ""}) {
        // Set afresh each round, so a value written for one bad text cannot pass into the next
        // round's check.
        w = 1, h = 2;
        EXPECT_FALSE(OptionRange::WindowSizeIn(bad, w, h)) << bad;
        EXPECT_EQ(w, 1) << bad;  // a refused size leaves the default in place
        EXPECT_EQ(h, 2) << bad;
    }
}

TEST(OptionRange, EveryOutOfRangeNumberIsRefusedWithItsRangeBeforeAnyWork) {
    TempFolder folder;
    const std::string data = (folder / "data").string();
    // Inside the temporary folder, so a picture written by a case that was wrongly accepted goes
    // away with it.
    const std::string shot = (folder / "shot.png").string();
    const struct {
        std::vector<std::string> args;
        // A piece of the error text that must appear, not the whole of it. Some cases stop after
        // the range, others go on to the refused text in quotes.
        std::string message;
    } cases[] = {
        {{"bench", "--seconds", "1e9"}, "--seconds: must be a number of seconds from 0.1 to 3600, not \"1e9\""},
        {{"bench", "--seconds", "nan"}, "--seconds: must be a number of seconds from 0.1 to 3600, not \"nan\""},
        {{"bench", "--seconds", "inf"}, "--seconds: must be a number of seconds from 0.1 to 3600"},
        {{"bench", "--seconds", "0.001"}, "--seconds: must be a number of seconds from 0.1 to 3600"},
        {{"bench", "--zombies", "1000000"}, "--zombies: must be a whole number from 1 to 5000, not \"1000000\""},
        {{"bench", "--zombies", "2.5"}, "--zombies: must be a whole number from 1 to 5000"},
        {{"simulate", "--nights", "0"}, "--nights: must be a whole number of at least 1, not \"0\""},
        {{"simulate", "--nights", "99999999999"}, "--nights: must be a whole number of at least 1"},
        {{"simulate", "--nights", "1.5"}, "--nights: must be a whole number of at least 1"},
        {{"play", "--screenshot", shot, "--after", "nan"}, "--after: must be a number of seconds from 0 to 86400"},
        {{"play", "--screenshot", shot, "--after", "-1"}, "--after: must be a number of seconds from 0 to 86400"},
        {{"play", "--screenshot", shot, "--after", "1e300"}, "--after: must be a number of seconds from 0 to 86400"},
        {{"play", "--crowd", "5001"}, "--crowd: must be a whole number from 0 to 5000"},
        {{"garage", "--screenshot", shot, "--after", "nan"}, "--after: must be a number of seconds from 0 to 86400"},
        {{"report", "--jobs", "100000"}, "--jobs: must be a whole number from 1 to 256"},
        {{"report", "--seeds", "0"}, "--seeds: must be a whole number of at least 1"},
        {{"icon", "--size", "8", shot}, "--size: must be a whole number from 16 to 1024, not \"8\""},
        {{"icon", "--size", "1e3", shot}, "--size: must be a whole number from 16 to 1024"},
        {{"forecast", "--runs", "99999999999"}, "--runs: expected how many games to play, a whole number from 1 to 1000"},
    };
    for (const auto& c : cases) {
        // The folder option belongs to the program and goes before the command name, so the first
        // case runs as --data-dir, the folder, bench --seconds 1e9.
        std::vector<std::string> args{"--data-dir", data};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ChildProcess program(ChildProcess::Program(), args, ChildProcess::Options::To(folder / "out", folder / "err"));
        // The output files are read only after the program has ended, when all it had to say is in
        // them.
        const ChildProcess::Exit how = program.Wait();
        EXPECT_EQ(how.code, 105) << c.args[0] << " " << c.args.back();
        const std::string err = FileText(folder / "err");
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // std::to_string prints a floating-point zero as 0.000000, so finding that here would mean
        // a bound was shown as a raw float and not in words.
        EXPECT_EQ(err.find("0.000000"), std::string::npos) << err;
        EXPECT_EQ(FileText(folder / "out"), "") << c.args.back();  // nothing was played or measured
        // All cases share this one path, and it must still be missing after each. A folder made by
        // one case would fail the later ones too, so the first failure listed is the one to look
        // at.
        EXPECT_FALSE(std::filesystem::exists(data)) << "the data folder was opened for " << c.args.back();
    }
}
