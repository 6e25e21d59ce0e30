/*
 * Checks the text of whole numbers with a comma between groups of three digits, for integers and
 * for floating-point values, which are rounded to a whole number before the grouping.
 */
#include "platform/util/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(NumberFormat, HelloWorldThousandsGetACommaEach) {
    EXPECT_EQ(FormatN0(int64_t{1234567}), "1,234,567");
}

// The pairs around 999 and 1,000 catch a comma placed too early or left out. The minimum has no
// positive counterpart in int64_t, so simply negating it to get its digits would overflow.
TEST(NumberFormat, WholeNumbersTable) {
    struct Case {
        int64_t in;
        const char* out;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {10000, "10,000"},
        {100000, "100,000"},
        {999999, "999,999"},
        {1000000, "1,000,000"},
        {-1, "-1"},
        {-999, "-999"},
        {-1500, "-1,500"},
        {-1234567, "-1,234,567"},
        {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatN0(c.in), c.out) << c.in;
}

TEST(NumberFormat, FloatsRoundHalfToEvenFirst) {
    EXPECT_EQ(FormatN0(1234.5), "1,234");
    EXPECT_EQ(FormatN0(1235.5), "1,236");
    // Rounding gives 1000, which needs a comma that 999 does not.
    EXPECT_EQ(FormatN0(999.6), "1,000");
    EXPECT_EQ(FormatN0(-1500.4), "-1,500");
    EXPECT_EQ(FormatN0(0.5), "0");
}

// Converting such values straight to int64_t is undefined, so they must stop at its limits first;
// NaN has no nearest limit and gets its own text.
TEST(NumberFormat, FloatsOutsideTheWholeNumberRangeDoNotOverflow) {
    EXPECT_EQ(FormatN0(1e300), "9,223,372,036,854,775,807");
    EXPECT_EQ(FormatN0(-1e300), "-9,223,372,036,854,775,808");
    EXPECT_EQ(FormatN0(std::numeric_limits<double>::infinity()), "9,223,372,036,854,775,807");
    EXPECT_EQ(FormatN0(std::nan("")), "NaN");
}

}  // namespace
