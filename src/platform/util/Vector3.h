/*
 * Small value types for positions, directions and 2D pairs. The simple arithmetic is constexpr and
 * inline, while work that needs roots or trigonometry is only declared here. Operators return new
 * values and leave their operands alone; only the compound assignments change the vector they are
 * called on. Equality is a distance test, not an exact comparison.
 */
#pragma once
// A 3D vector in world units (metres), y up, left-handed like the scene data it came from.
#include <ostream>

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    float magnitude() const;
    // Squared length, which needs no root. Compare it with a squared limit: for a radius of 3,
    // test against 9.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Unit vector in the same direction; zero for vectors shorter than 1e-5.
    Vector3 normalized() const;

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // The divisor is not checked, and zero gives infinities or NaN, so test the length first, as
    // normalized does.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    // The compound forms reuse the binary operators, so a change to the arithmetic there reaches
    // both.
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    // Equal within 1e-5 in length of the difference, as the engine's equality is.
    bool operator==(const Vector3& o) const;
    // Follows the tolerance of ==, so equality does not chain: x values of 0, 0.000008 and
    // 0.000016 match their neighbours, yet the first and last differ.
    bool operator!=(const Vector3& o) const { return !(*this == o); }

    // For unit vectors this is the cosine of the angle between them: 1 when aligned, 0 at right
    // angles, -1 when opposite.
    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Perpendicular to both inputs, and zero when they are parallel. Order matters: Cross(up,
    // forward) is right, and swapping the arguments gives left.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Multiplies component by component, unlike Dot, which sums the products.
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(const Vector3& a, const Vector3& b);
    // Unclamped linear interpolation is LerpUnclamped; Lerp clamps t to 0..1.
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    // t outside 0..1 extrapolates: from x = 0 to x = 10, t = 1.5 gives 15.
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // A positive step never overshoots: steps of 3 towards a point 10 away cover 3, 6 and 9, then
    // land exactly on it.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    // Removes the part of v along planeNormal, which need not have unit length.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    // Unsigned angle in degrees, 0..180.
    static float Angle(const Vector3& from, const Vector3& to);
    // Signed angle in degrees around axis.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
};

// Lets the scalar stand on the left; constexpr also makes it inline, so several sources can
// include this header.
constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }
std::ostream& operator<<(std::ostream& os, const Vector3& v);

// Shares the 1e-5 equality tolerance of Vector3, but there is no conversion between the two here.
struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    float magnitude() const;
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vector2& o) const;
};
