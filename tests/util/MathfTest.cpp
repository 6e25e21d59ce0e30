/*
 * Pins down the scalar and vector maths with small hand-checked values: rounding, saturation,
 * angle wrapping, interpolation and the direction conventions. The tests share no state. Exact
 * comparison is used where the result must match to the bit or by the vector's own equality, and a
 * tolerance where the computation may round.
 */
#include "platform/util/Mathf.h"
#include "platform/util/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A half goes to the even neighbour, so 86.5 gives 86 and 87.5 gives 88. The cases at 2.4999 and
// 2.5001 show that only an exact half is treated so. 1e6f + 0.5f is exact in a float, so it is a
// true half too.
TEST(Mathf, HelloWorldRoundToIntRoundsHalvesToEven) {
    struct Case {
        float in;
        int out;
    } cases[] = {{0.5f, 0},  {1.5f, 2},   {2.5f, 2},     {-2.5f, -2}, {87.5f, 88}, {86.5f, 86},
                 {-0.5f, 0}, {3.5f, 4},   {2.4999f, 2},  {2.5001f, 3}, {-1.5f, -2}, {0.0f, 0},
                 {7.0f, 7},  {-7.2f, -7}, {1e6f + 0.5f, 1000000}};
    for (const Case& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
}

TEST(Mathf, RoundHalvesToEvenToo) {
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_EQ(Mathf::Round(3.5f), 4.0f);
    EXPECT_EQ(Mathf::Round(-0.5f), 0.0f);
}

TEST(Mathf, RoundToIntSaturatedStopsAtTheLimitsAndMapsNanToZero) {
    EXPECT_EQ(Mathf::RoundToIntSaturated(1e12), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Mathf::RoundToIntSaturated(-1e12), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Mathf::RoundToIntSaturated(std::nan("")), 0);
    // This half is exact in a double but not in a float, which would turn it into 2147483648 and
    // saturate.
    EXPECT_EQ(Mathf::RoundToIntSaturated(2147483646.5), 2147483646);
    EXPECT_EQ(Mathf::RoundToInt(3e9f), std::numeric_limits<int32_t>::max());
}

TEST(Mathf, AnglesWrapTheShortWay) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    // Half a turn is equally short both ways; the positive one is expected.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(720, 45), 45);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10);
    // The result is not wrapped back: 350 plus half of the 20 degree difference is 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359);
    // The value climbs to 2 and comes back down, so 3 lands on 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
}

TEST(Mathf, ClampLerpAndMoveTowards) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 0.25f), 2.5f);
    // Lerp holds the fraction within 0..1, so 2 gives the end value; LerpUnclamped goes on to 20.
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // A range of no width answers 0 instead of dividing by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 10, 15), 0);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 1, 0.5f), 0.5f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(Vector3, BasicsAgainstKnownValues) {
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).magnitude(), 5);
    EXPECT_EQ(Vector3(0, 0, 5).normalized(), Vector3::forward());
    // A vector this short has no dependable direction and becomes zero.
    EXPECT_EQ(Vector3(0, 0, 1e-6f).normalized(), Vector3::zero());
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, 5, 6}), 32);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 0, 0}, {4, 4, 0}), 5);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90, 1e-4);
    // Seen along the up axis, forward to right counts as positive; swapping the sign would mirror
    // turns.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90, 1e-4);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90, 1e-4);
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4), Vector3(4, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 4), Vector3(1, 0, 0));
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 5, 2}, Vector3::up()), Vector3(1, 0, 2));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), Vector3(10, 0, 0));
    EXPECT_EQ(Vector3::ClampMagnitude({6, 8, 0}, 5), Vector3(3, 4, 0));
}

}  // namespace
