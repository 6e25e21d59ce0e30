/*
 * The vector operations that need square roots, trigonometry or tolerances. Most rest on
 * sqrMagnitude and Dot, with small thresholds guarding the divisions.
 */
#include "platform/util/Vector3.h"

#include "platform/util/Mathf.h"

#include <algorithm>
#include <cmath>

float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector3 Vector3::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
}

// Compares squared lengths: 1e-10 is 1e-5 squared.
bool Vector3::operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float dist = d.magnitude();
    // The zero test matters when the step is negative, which moves away from the target: without
    // it, equal points would divide by zero.
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + d / dist * maxDistanceDelta;
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& n) {
    float sq = n.sqrMagnitude();
    if (sq < 1e-12f) return v;
    // Dividing by the squared length lets n have any length; a near-zero n leaves v unchanged.
    return v - n * (Dot(v, n) / sq);
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    float sq = v.sqrMagnitude();
    // Comparing squares saves a root for short vectors. (3, 4, 0) limited to 2 becomes (1.2, 1.6,
    // 0).
    if (sq > maxLength * maxLength) return v.normalized() * maxLength;
    return v;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1 for parallel vectors, and acos would then
    // return NaN.
    float c = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = Angle(from, to);
    // The cross product's side of the axis sets the sign: forward to right about up gives +90, and
    // right to forward gives -90.
    float s = Dot(axis, Cross(from, to));
    return s < 0 ? -a : a;
}

std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

float Vector2::magnitude() const { return std::sqrt(x * x + y * y); }
bool Vector2::operator==(const Vector2& o) const { return (*this - o).magnitude() < 1e-5f; }
