#include "platform/util/Mathf.h"
#include "platform/util/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "actual " << actual << " expected " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "actual " << actual << " expected " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "actual " << actual << " expected " << expected;
}

TEST(Quaternion, HelloWorldYawOfNinetyTurnsForwardIntoRight) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    Quaternion q = Quaternion::Euler(90, 90, 0);
    // Pitch first points forward down, the yaw then leaves it pointing down.
    ExpectNear(q * Vector3::forward(), Vector3::down());
    ExpectNear(q * Vector3::up(), Vector3::right());
    Quaternion roll = Quaternion::Euler(0, 90, 90);
    ExpectNear(roll * Vector3::right(), Vector3::up());
    EXPECT_EQ(Quaternion::Euler(10, 20, 30),
              Quaternion::AngleAxis(20, Vector3::up()) * Quaternion::AngleAxis(10, Vector3::right()) *
                  Quaternion::AngleAxis(30, Vector3::forward()));
}

TEST(Quaternion, LookRotationFacesTheDirectionWithUpKept) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::back()), Quaternion::Euler(0, 180, 0));
    EXPECT_EQ(Quaternion::LookRotation({1, 0, 1}), Quaternion::Euler(0, 45, 0));
    Quaternion down = Quaternion::LookRotation({0, -1, 1});
    ExpectNear(down * Vector3::forward(), Vector3(0, -1, 1).normalized());
    ExpectNear(down.eulerAngles(), {45, 0, 0}, 1e-3f);
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Straight up has no unique yaw; it still looks the right way.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST(Quaternion, AngleBetweenRotations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 180, 0)), 180.0f, 1e-3f);
    EXPECT_EQ(Quaternion::Angle(Quaternion::Euler(30, 45, 0), Quaternion::Euler(30, 45, 0)), 0.0f);
}

TEST(Quaternion, SlerpHalfwayIsTheMiddleRotation) {
    Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    EXPECT_EQ(half, Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 2.0f), Quaternion::Euler(0, 90, 0));
    // The short way round: from 350 to 10 passes 0, not 180.
    EXPECT_EQ(Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f), Quaternion::identity());
}

TEST(Quaternion, RotateTowardsTurnsAtMostTheGivenDegrees) {
    Quaternion from = Quaternion::identity();
    Quaternion to = Quaternion::Euler(0, 90, 0);
    Quaternion step = Quaternion::RotateTowards(from, to, 30);
    EXPECT_NEAR(Quaternion::Angle(from, step), 30.0f, 1e-2f);
    EXPECT_EQ(step, Quaternion::Euler(0, 30, 0));
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 200), to);  // never overshoots
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 0), from);
}

// A turret closing its aim error at a fixed turn rate, one RotateTowards per 1/60 s frame.
int FramesToClose(float errorDegrees, float degreesPerSecond) {
    const float dt = 1.0f / 60.0f;
    Quaternion aim = Quaternion::identity();
    Quaternion target = Quaternion::Euler(0, errorDegrees, 0);
    int frames = 0;
    while (Quaternion::Angle(aim, target) > 0.0f && frames < 1000) {
        aim = Quaternion::RotateTowards(aim, target, degreesPerSecond * dt);
        ++frames;
    }
    return frames;
}

TEST(Quaternion, TurnRateClosesAnErrorInTheFramesTheMathGives) {
    // 240 deg/s is 4 degrees a frame. 30 degrees takes 30 / 240 = 0.125 s: seven full steps
    // reach 28 and the eighth closes the last 2, so 8 frames. The "about 0.08 s" that is
    // sometimes quoted for this turret is the 20-degree case: 20 / 240 = 0.083 s, 5 frames.
    struct Case {
        float error, rate;
        int frames;
    } cases[] = {{30, 240, 8}, {20, 240, 5}, {4, 240, 1}, {90, 90, 60}, {180, 360, 30}};
    for (const Case& c : cases)
        EXPECT_EQ(FramesToClose(c.error, c.rate), c.frames) << c.error << " deg at " << c.rate << " deg/s";
}

TEST(Quaternion, EulerAnglesAnswerInZeroTo360) {
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{-30, -45, -10}, {330, 315, 350}},
        {{30, 45, 0}, {30, 45, 0}},
        {{0, 450, 0}, {0, 90, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        ExpectNear(e, c.out, 1e-2f);
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
    }
    // Past the pole the same rotation comes back with the pitch folded into 0..90.
    ExpectNear(Quaternion::Euler(120, 0, 0).eulerAngles(), {60, 180, 180}, 1e-2f);
    ExpectNear(Quaternion::Euler(90, 30, 0) * Vector3::forward(), Vector3::down());
    // Straight up or down the roll folds into the yaw, but the rotation is the same one.
    const Vector3 poles[] = {{90, 30, 0}, {-90, 30, 0}, {90, 30, 40}, {-90, 200, 75}, {89.9f, 10, 20}};
    for (const Vector3& e : poles) {
        Quaternion q = Quaternion::Euler(e);
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        ExpectNear(back * Vector3::forward(), q * Vector3::forward(), 1e-3f);
        ExpectNear(back * Vector3::up(), q * Vector3::up(), 1e-3f);
    }
}

TEST(Quaternion, InverseUndoesARotation) {
    Quaternion q = Quaternion::Euler(10, 70, -35);
    Vector3 v{1, 2, 3};
    ExpectNear(Quaternion::Inverse(q) * (q * v), v);
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity());
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoAnother) {
    ExpectNear(Quaternion::FromToRotation(Vector3::forward(), Vector3::right()) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::down()) * Vector3::up(), Vector3::down());
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::up(), Vector3::up()), Quaternion::identity());
}

}  // namespace
