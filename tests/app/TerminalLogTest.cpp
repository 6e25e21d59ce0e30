// The terminal keeps to warnings and errors unless asked for everything, and a country lookup
// without a network is one warning, however often it fails.
#include "app/session/TerminalLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Runs the given logging with a TerminalLog attached and returns what reached stderr meanwhile.
std::string WhatTheTerminalShows(bool verbose, const std::function<void()>& logging) {
    TerminalLog terminal;
    terminal.verbose = verbose;
    Debug::AddSink(&terminal);
    ::testing::internal::CaptureStderr();
    logging();
    std::string out = ::testing::internal::GetCapturedStderr();
    // The sink is a local registered by its address, so it must be taken out before this function
    // returns.
    Debug::RemoveSink(&terminal);
    return out;
}

void SomeOfEverything() {
    Debug::Log("Gece başlıyor");
    Debug::LogWarning("careful");
    // Logged twice on purpose: the quiet mode must fold the pair into one line, the verbose mode
    // must keep both.
    Debug::LogError("IP API hata: Could not resolve host: ipinfo.io");
    Debug::LogError("IP API hata: Could not resolve host: ipinfo.io");
    Debug::LogError("broken");
}

TEST(TerminalLog, ShowsWarningsAndErrorsAndAnUnreachableLookupOnce) {
    // The lookup failure is lowered from error to warning and keeps its reason in the brackets,
    // while the unrelated error stays an error.
    EXPECT_EQ(WhatTheTerminalShows(false, SomeOfEverything),
              "warning: careful\n"
              "warning: the country-flag service did not answer (Could not resolve host: ipinfo.io); the default "
              "flag is shown\n"
              "error: broken\n");
}

TEST(TerminalLog, VerboseShowsEveryLineAsTheGameWroteIt) {
    EXPECT_EQ(WhatTheTerminalShows(true, SomeOfEverything),
              "Gece başlıyor\n"
              "warning: careful\n"
              "error: IP API hata: Could not resolve host: ipinfo.io\n"
              "error: IP API hata: Could not resolve host: ipinfo.io\n"
              "error: broken\n");
}

}  // namespace
