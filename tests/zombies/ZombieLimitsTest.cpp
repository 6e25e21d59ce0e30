// Tunables out of their stated range are clamped once, at start, with a warning naming the field.
#include "ZombieScene.h"
#include "platform/log/Debug.h"
#include "platform/util/FieldLimits.h"

#include <gtest/gtest.h>

TEST(ZombieLimits, AReachOfZeroAndADropChanceAboveAHundredAreClampedAtStart) {
    ZombieScene scene;
    LogCapture log;
    ZombieOptions still;
    still.agent = false;
    Zombie1Script* zombie = scene.Spawn({10, kGround, 10}, still, [](Zombie1Script& z) {
        // The lambda edits the template before it is copied, so the spawned zombie already carries
        // 0 and 250 when it starts.
        z.attackDistance = 0;
        z.overallDropChance = 250;
    });
    scene.world.Step();
    EXPECT_EQ(zombie->attackDistance, FieldLimits::kPositiveDistance);
    EXPECT_EQ(zombie->overallDropChance, 100.0f);
    // The text must quote the rejected 0 as well as the 0.001 that replaced it.
    EXPECT_TRUE(log.Contains("Zombie1Script.attackDistance = 0 is out of range (at least 0.001); using 0.001"));
    EXPECT_TRUE(log.Contains("Zombie1Script.overallDropChance = 250 is out of range (0..100); using 100"));
}

TEST(ZombieLimits, TheDefaultsPassWithoutAWord) {
    ZombieScene scene;
    LogCapture log;
    ZombieOptions still;
    still.agent = false;
    scene.Spawn({10, kGround, 10}, still);
    // Start-time checks need this step; without it the expectation below would hold trivially.
    scene.world.Step();
    // Matching only the wording both warnings share makes the test fail whichever field is
    // reported.
    EXPECT_FALSE(log.ContainsSubstring("out of range"));
}
