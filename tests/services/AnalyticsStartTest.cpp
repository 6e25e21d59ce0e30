/*
 * Runs the Firebase start-up component in a World and checks when analytics collection comes on.
 * Adding the component starts a dependency check on a worker thread, but the answer takes effect
 * on the main thread during World::Step. Tests that look at the outcome therefore wait for the
 * check, step the world, and then read the flag. Settings are shared by the whole process, so a
 * test that replaces them puts the defaults back.
 */
#include "platform/analytics/FirebaseApp.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"
#include "platform/store/Settings.h"
#include "services/FirebaseInit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs the start-up with the SDK set to report `status`; returns after the answer was drained.
struct AnalyticsRun {
    // Declared before the world, so it is already capturing when the world is built and is
    // destroyed after it.
    LogCapture log;
    World world;

    FirebaseApp& StartWith(DependencyStatus status) {
        FirebaseApp& sdk = FirebaseApp::Of(world);
        // Must come before AddComponent, which starts the check straight away.
        sdk.status = status;
        world.CreateGameObject("Firebase")->AddComponent<FirebaseInit>();
        sdk.WaitForChecks();
        // The worker has answered by now but no frame has run, so a flag already on would mean the
        // answer ran off the main thread.
        EXPECT_FALSE(sdk.analyticsCollectionEnabled()) << "the answer ran before the main thread drained it";
        world.Step();
        return sdk;
    }
};

class AnalyticsStatus : public ::testing::TestWithParam<int> {};

TEST_P(AnalyticsStatus, CollectionComesOnOnlyWhenEverythingIsAvailable) {
    const auto status = static_cast<DependencyStatus>(GetParam());
    AnalyticsRun run;
    FirebaseApp& sdk = run.StartWith(status);
    EXPECT_EQ(sdk.checksStarted(), 1);
    // ASSERT rather than EXPECT: with no line logged, the index below would read past the end.
    ASSERT_EQ(run.log.lines().size(), 1u);
    const LogCapture::Line line = run.log.lines()[0];
    if (status == DependencyStatus::Available) {
        EXPECT_TRUE(sdk.analyticsCollectionEnabled());
        EXPECT_EQ(line.level, LogLevel::Info);
        EXPECT_EQ(line.message, "🔥 Firebase Analytics Enabled");
    } else {
        EXPECT_FALSE(sdk.analyticsCollectionEnabled());
        EXPECT_EQ(line.level, LogLevel::Error);
        EXPECT_EQ(line.message, "Firebase Dependencies NOT available: " + std::string(ToString(status)));
    }
}

// Range leaves out its end, so the parameters run from 0 to size - 1. Each one serves both as the
// enum value and as the index of its name.
INSTANTIATE_TEST_SUITE_P(EveryStatus, AnalyticsStatus, ::testing::Range(0, int(kDependencyStatusNames.size())),
                         [](const auto& info) { return std::string(kDependencyStatusNames[info.param]); });

TEST(AnalyticsStart, SwitchedOffBySettingNeverStartsTheSdk) {
    Settings off;
    off.analyticsEnabled = false;
    Settings::SetCurrent(off);
    AnalyticsRun run;
    run.world.CreateGameObject("Firebase")->AddComponent<FirebaseInit>();
    run.world.Advance(0.1f);
    Settings::SetCurrent(Settings{});
    // findSystem only looks the system up. FirebaseApp::Of would create it and defeat the check.
    EXPECT_EQ(run.world.findSystem<FirebaseApp>(), nullptr) << "the SDK was created";
    EXPECT_EQ(run.log.messages(), std::vector<std::string>{
                                      "Analytics off (services.analytics = false): the analytics SDK is not started."});
}

TEST(AnalyticsStart, StatusComesFromTheSetting) {
    Settings missing;
    missing.analyticsStatus = "UnavailableMissing";
    Settings::SetCurrent(missing);
    AnalyticsRun run;
    // Of creates the app here and the setting is taken up then, so the setting has to be current
    // before this call.
    const DependencyStatus found = FirebaseApp::Of(run.world).status;
    Settings::SetCurrent(Settings{});
    EXPECT_EQ(found, DependencyStatus::UnavailableMissing);
    EXPECT_EQ(ParseDependencyStatus("available"), std::nullopt);  // names are exact
}

TEST(AnalyticsStart, AnswerAfterTheComponentIsGoneStillSwitchesCollectionOn) {
    AnalyticsRun run;
    GameObject* holder = run.world.CreateGameObject("Firebase");
    holder->AddComponent<FirebaseInit>();
    run.world.Destroy(holder);
    FirebaseApp::Of(run.world).WaitForChecks();
    run.world.Step();
    EXPECT_TRUE(FirebaseApp::Of(run.world).analyticsCollectionEnabled());
}

// Each game-scene load starts one check; its finished thread is joined once its answer has run,
// instead of being kept (with its stack) until the world ends.
TEST(AnalyticsStart, EachChecksThreadIsJoinedOnceItsAnswerHasRun) {
    AnalyticsRun run;
    FirebaseApp& sdk = FirebaseApp::Of(run.world);
    for (int load = 1; load <= 3; ++load) {
        run.world.CreateGameObject("Firebase")->AddComponent<FirebaseInit>();
        EXPECT_EQ(sdk.checksStarted(), load);
        // A step may come before the worker has finished, hence the retries a millisecond apart.
        // The bound of 2000 frames turns a thread that is never joined into a failed expectation
        // instead of a hang.
        for (int frame = 0; frame < 2000 && sdk.unjoinedWorkers() > 0; ++frame) {
            run.world.Step();
            if (sdk.unjoinedWorkers() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(sdk.unjoinedWorkers(), 0u) << "load " << load;
    }
    EXPECT_EQ(run.log.messages().size(), 3u);
}

}  // namespace
