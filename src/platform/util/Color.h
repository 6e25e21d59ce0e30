/*
 * Holds a colour as four floats, with blending, scaling, comparison and printing. Channels are
 * stored as given, so results can leave 0..1.
 */
#pragma once
// A linear RGBA colour, each channel 0..1.
#include "platform/util/Mathf.h"

#include <ostream>

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // Clamping t keeps the blend between x and y: black to white at 0.25 gives (0.25, 0.25, 0.25,
    // 1), at 1.5 plain white.
    static Color Lerp(const Color& x, const Color& y, float t) {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Alpha is scaled too: white * 0.5 is also half transparent.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    bool operator==(const Color& o) const {
        // Squaring avoids an absolute value; 1e-10 lets channels differ by just under about
        // 0.00001. A NaN channel never matches.
        auto near = [](float p, float q) { return (p - q) * (p - q) < 1e-10f; };
        return near(r, o.r) && near(g, o.g) && near(b, o.b) && near(a, o.a);
    }
};

inline std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}
