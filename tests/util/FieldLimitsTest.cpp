/*
 * Checks that a field value inside its limits comes back unchanged and unlogged, while one outside
 * is replaced by the nearest limit with a warning. Each test captures the log first, so the line
 * counts cover just its own calls.
 */
#include "platform/log/Debug.h"
#include "platform/util/FieldLimits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(FieldLimits, InRangeValuesPassQuietlyAndOthersAreClampedWithOneWarningNamingTheField) {
    LogCapture log;
    EXPECT_EQ(FieldLimits::AtLeast("ZombieSpawner", "spawnDelay", 1.0f, FieldLimits::kPositiveTime), 1.0f);
    // A value equal to its limit is still in range.
    EXPECT_EQ(FieldLimits::AtLeast("BulletPool", "initialSize", 0, 0), 0);
    EXPECT_EQ(FieldLimits::Within("Zombie1Script", "overallDropChance", 100.0f, 0, 100), 100.0f);
    EXPECT_TRUE(log.lines().empty());

    EXPECT_EQ(FieldLimits::AtLeast("ZombieSpawner", "spawnDelay", 0.0f, 0.001f), 0.001f);
    EXPECT_TRUE(log.Contains("ZombieSpawner.spawnDelay = 0 is out of range (at least 0.001); using 0.001"));
    EXPECT_EQ(FieldLimits::AtLeast("ThirdPersonCharacterController", "maxAmmo", -3, 1), 1);
    EXPECT_TRUE(log.Contains("ThirdPersonCharacterController.maxAmmo = -3 is out of range (at least 1); using 1"));
    EXPECT_EQ(FieldLimits::Within("Zombie1Script", "overallDropChance", 140.0f, 0, 100), 100.0f);
    EXPECT_TRUE(log.Contains("Zombie1Script.overallDropChance = 140 is out of range (0..100); using 100"));
    EXPECT_EQ(FieldLimits::Within("Zombie1Script", "overallDropChance", -5.0f, 0, 100), 0.0f);
    // The log was empty before the four bad values, so four lines mean one warning for each.
    EXPECT_EQ(log.lines().size(), 4u);
    for (const LogCapture::Line& line : log.lines()) EXPECT_EQ(line.level, LogLevel::Warning);
}

// Comparisons with NaN are false, so a plain "value < minimum" check would let it through. Both
// calls must fall back to the lower limit.
TEST(FieldLimits, NotANumberIsOutOfEveryRange) {
    LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(FieldLimits::AtLeast("Barikat", "explosionRadius", nan, 0.001f), 0.001f);
    EXPECT_EQ(FieldLimits::Within("Zombie1Script", "overallDropChance", nan, 0, 100), 0.0f);
    EXPECT_EQ(log.lines().size(), 2u);
}
