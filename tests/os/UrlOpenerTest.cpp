/*
 * Checks what happens when an address is opened: refused, only logged, or handed to an outside
 * program. A shell script stands in for that program and records its arguments in the test's
 * temporary folder, so the file it leaves, or its absence, tells whether and how it was started.
 * The program and display settings are static and outlive a test, so each test sets both before
 * opening and the fixture puts them back afterwards.
 */
#include "platform/log/Debug.h"
#include "platform/os/UrlOpener.h"
#include "platform/store/Files.h"
#include "store/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so the setting stops naming the script
    // before its folder goes.
    ~UrlOpenerTest() override {
        UrlOpener::SetProgram("xdg-open");
        UrlOpener::SetDisplayAvailable(std::nullopt);
    }

    // A stand-in opener that writes how many arguments it got and each one on a line.
    std::filesystem::path FakeOpener() {
        std::filesystem::path script = folder / "opener";
        // The script writes to a temporary name and renames it when done, so a reader polling for
        // the final name never finds half the output.
        std::string body = "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"" +
                           (folder / "args.tmp").string() + "\"\nmv \"" + (folder / "args.tmp").string() +
                           "\" \"" + (folder / "args").string() + "\"\n";
        EXPECT_TRUE(Files::WriteFileAtomic(script, body).ok);
        chmod(script.c_str(), 0755);
        return script;
    }

    std::optional<std::string> WaitForArgs() {
        // The script runs as a separate process, so its output is polled for: 500 tries 10 ms
        // apart, about 5 s, before giving up.
        for (int i = 0; i < 500; ++i) {
            if (auto text = Files::ReadFile(folder / "args")) return text;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }

    TempFolder folder;
    LogCapture log;
};

TEST_F(UrlOpenerTest, RefusedAddressIsLoggedAndNothingStarts) {
    UrlOpener::SetProgram(FakeOpener().string());
    UrlOpener::SetDisplayAvailable(true);
    EXPECT_EQ(UrlOpener::Open("http://store.example.com/\napp"), UrlOpener::Outcome::Refused);
    EXPECT_TRUE(log.Contains("Refused to open \"http://store.example.com/\\x0aapp\": only https:// addresses "
                             "without control characters are opened."));
    // Leaves a script started by mistake time to write its file; checking at once could miss it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(Files::FileExists(folder / "args"));
}

TEST_F(UrlOpenerTest, HeadlessLogsTheAddressInsteadOfStartingTheOpener) {
    UrlOpener::SetProgram(FakeOpener().string());
    UrlOpener::SetDisplayAvailable(false);
    EXPECT_EQ(UrlOpener::Open("https://store.example.com/app"), UrlOpener::Outcome::Logged);
    EXPECT_TRUE(log.Contains("Open this page in a browser: https://store.example.com/app"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(Files::FileExists(folder / "args"));
}

TEST_F(UrlOpenerTest, MissingOpenerLogsTheAddress) {
    UrlOpener::SetDisplayAvailable(true);
    UrlOpener::SetProgram((folder / "no-such-opener").string());
    EXPECT_EQ(UrlOpener::Open("https://store.example.com/app"), UrlOpener::Outcome::Logged);
    // A bare name has to be looked up on the path, unlike the full path above; both failures must
    // end in the same log line.
    UrlOpener::SetProgram("no-such-opener-on-the-path-at-all");
    EXPECT_EQ(UrlOpener::Open("https://store.example.com/app"), UrlOpener::Outcome::Logged);
    EXPECT_EQ(log.Count("Open this page in a browser: https://store.example.com/app"), 2);
}

TEST_F(UrlOpenerTest, OpenerGetsTheAddressAsItsOneArgumentUntouchedByAnyShell) {
    UrlOpener::SetProgram(FakeOpener().string());
    UrlOpener::SetDisplayAvailable(true);
    // Were a shell to read this address, the part after the semicolon would create the file whose
    // absence is checked below.
    const std::string address =
        "https://example.com/p?a=1;touch " + (folder / "pwned").string() + "&b=$(id) 'q' \"r\" `s`";
    ASSERT_EQ(UrlOpener::Open(address), UrlOpener::Outcome::Started);
    auto args = WaitForArgs();
    ASSERT_TRUE(args.has_value());
    // The script's first line is the argument count, so 1 shows that the spaces did not split the
    // address.
    EXPECT_EQ(*args, "1\n" + address + "\n");
    EXPECT_FALSE(Files::FileExists(folder / "pwned"));
    EXPECT_TRUE(log.Contains("Opening " + address));
}

}  // namespace
