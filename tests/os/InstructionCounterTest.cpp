#include "platform/os/InstructionCounter.h"

#include <gtest/gtest.h>

namespace {

unsigned long Spin(int rounds) {
    volatile unsigned long sum = 0;
    for (int i = 0; i < rounds; ++i) sum = sum + static_cast<unsigned long>(i);
    return sum;
}

}  // namespace

// Where the machine has a counter, ten times the work counts about ten times the instructions;
// where it has none, nothing is reported rather than a made-up zero.
TEST(InstructionCounter, CountsGrowWithTheWorkOrNothingIsReported) {
    InstructionCounter counter;
    counter.Start();
    Spin(10'000);
    const std::optional<uint64_t> small = counter.Stop();
    counter.Start();
    Spin(100'000);
    const std::optional<uint64_t> large = counter.Stop();
    if (!counter.available()) {
        EXPECT_FALSE(small.has_value());
        EXPECT_FALSE(large.has_value());
        GTEST_SKIP() << "no instruction counter on this machine";
    }
    ASSERT_TRUE(small && large);
    EXPECT_GT(*small, 10'000u);
    EXPECT_GT(*large, *small * 5);
    EXPECT_LT(*large, *small * 20);
}
