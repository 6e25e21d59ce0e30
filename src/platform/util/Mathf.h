#pragma once
// Scalar helpers with the engine's conventions (degrees, clamped interpolation,
// rounding halves to even).
#include <cstdint>

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1.17549435e-38f;

    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v);
    static float MoveTowards(float current, float target, float maxDelta);
    // Shortest signed difference between two angles in degrees, -180..180.
    static float DeltaAngle(float current, float target);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float LerpAngle(float a, float b, float t);
    // t wrapped into 0..length.
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    static bool Approximately(float a, float b);
    // Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    static float Round(float v);
    static int RoundToInt(float v);
    // As RoundToInt, but saturating at the 32-bit limits instead of overflowing.
    static int32_t RoundToIntSaturated(double v);
    static int FloorToInt(float v);
    static int CeilToInt(float v);
    static float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
    static float SmoothStep(float from, float to, float t);
};
