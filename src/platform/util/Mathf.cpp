/*
 * Scalar maths built in layers: the angle methods wrap a difference with Repeat, then step or
 * blend along the shorter way round.
 */
#include "platform/util/Mathf.h"

#include <cmath>
#include <limits>

float Mathf::InverseLerp(float a, float b, float v) {
    // An empty range would divide by zero below.
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340, which the
    // next line turns into -20.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::LerpAngle(float a, float b, float t) {
    float d = Repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return a + d * Clamp01(t);
}

// floor rounds down, so negatives wrap upwards: -90 over 360 gives 270. The clamp catches rounding
// just outside the range.
float Mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float Mathf::PingPong(float t, float length) {
    // One full swing is twice the length: with length 3, t = 4 gives 3 - |4 - 3| = 2.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

bool Mathf::Approximately(float a, float b) {
    float m = std::fmax(std::fabs(a), std::fabs(b));
    // The Epsilon term keeps the tolerance above zero, so two zeros still compare equal.
    return std::fabs(b - a) < std::fmax(1e-6f * m, Epsilon * 8.0f);
}

float Mathf::Round(float v) { return std::nearbyint(v); }

int Mathf::RoundToInt(float v) { return RoundToIntSaturated(v); }

int32_t Mathf::RoundToIntSaturated(double v) {
    // NaN would pass both limit tests and reach the cast, which is undefined for it.
    if (std::isnan(v)) return 0;
    double r = std::nearbyint(v);
    if (r >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

int Mathf::FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int Mathf::CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
