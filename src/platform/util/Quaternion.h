#pragma once
// A rotation as a unit quaternion (x, y, z, w). Euler angles are in degrees and applied
// z, then x, then y, as the scene data expects; eulerAngles() answers in 0..360.
#include "platform/util/Vector3.h"

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(const Vector3& deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Rotation whose forward (+z) looks along `forward` with +y as close to `up` as it can be.
    // A zero forward gives the identity.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static Quaternion Inverse(const Quaternion& q);
    static Quaternion Normalize(const Quaternion& q);
    static float Dot(const Quaternion& a, const Quaternion& b);
    // Angle in degrees between two rotations, 0..180.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped to 0..1
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    // Turns `from` towards `to` by at most maxDegrees (negative turns away).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

    Vector3 eulerAngles() const;
    Quaternion normalized() const { return Normalize(*this); }

    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(const Vector3& v) const;
    // Same rotation within a tiny tolerance (q and -q are the same rotation).
    bool operator==(const Quaternion& o) const;
    bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

std::ostream& operator<<(std::ostream& os, const Quaternion& q);
