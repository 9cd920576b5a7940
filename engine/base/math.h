/*
 * Provides plain value types whose simple arithmetic is inline and whose rotation and matrix work
 * is defined out of line. Vectors feed quaternions, and both combine into matrices that transform
 * points and directions. Default values are meaningful: vectors start at zero, Quat and Mat4 at
 * the identity, and Color at opaque white. The == operators compare exactly, so computed vectors
 * and rotations are better compared with NearlyEqual.
 */
#pragma once
// Small vector, quaternion, matrix and colour types for the scene graph.
// Conventions: left-handed, y up, z forward; angles in degrees at the API.

#include <algorithm>
#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // No check for zero; Normalize tests the length before dividing.
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;
    // Read-only access by axis; every index other than 0 and 1 reads z.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}
constexpr Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
constexpr float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The order sets the sign: Cross(Right, Up) is Forward, and swapping the arguments negates it.
// LookRotation relies on this when it builds its axes.
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vec3 v) {
    return std::sqrt(Dot(v, v));
}
inline float Distance(Vec3 a, Vec3 b) {
    return Length(a - b);
}
// Vectors no longer than 1e-6 become zero rather than NaN, so callers can detect a missing
// direction by testing the result's length.
inline Vec3 Normalize(Vec3 v) {
    const float len = Length(v);
    return len > 1e-6f ? v / len : Vec3{};
}
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
// t is not limited: from 0 to 10, t = 1.5 gives 15. Pass t through Clamp01 to stay between the
// ends.
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// The tolerance is absolute. Near 10000, neighbouring floats are about 0.001 apart, so the default
// there accepts only equal values.
inline bool NearlyEqual(float a, float b, float eps = 1e-4f) {
    return std::fabs(a - b) <= eps;
}
// Tests each axis separately, so the distance between the points may exceed eps.
inline bool NearlyEqual(Vec3 a, Vec3 b, float eps = 1e-4f) {
    return NearlyEqual(a.x, b.x, eps) && NearlyEqual(a.y, b.y, eps) && NearlyEqual(a.z, b.z, eps);
}

// Holds the result of MultiplyPoint4 before the division by w.
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

// The vector part is x, y, z and the scalar part is w. Rotating a vector, Inverse and Slerp all
// expect unit length, which the type does not enforce.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    // Rotation about z, then x, then y (the usual game-engine order).
    static Quat Euler(Vec3 degrees);
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());

    Vec3 ToEuler() const;
    // The conjugate, which is the inverse only at unit length.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    // Treats q and -q as different although they rotate alike; NearlyEqual treats them as the
    // same.
    constexpr bool operator==(const Quat&) const = default;
};

Quat operator*(Quat a, Quat b);
Vec3 operator*(Quat q, Vec3 v);
Quat Normalize(Quat q);
float Dot(Quat a, Quat b);
// Normalised linear interpolation along the shorter arc.
Quat Nlerp(Quat a, Quat b, float t);
Quat Slerp(Quat a, Quat b, float t);
float Angle(Quat a, Quat b);
bool NearlyEqual(Quat a, Quat b, float epsDegrees = 0.01f);

// Column-major 4x4 matrix: m[column * 4 + row].
struct Mat4 {
    // Orthographic fills in only some entries, and Inverse returns an untouched matrix for
    // singular input, so both depend on this identity default.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
    static Mat4 Orthographic(float left, float right, float bottom, float top, float nearZ,
                             float farZ);
    static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up);

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec4 MultiplyPoint4(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    // Column 3 starts at index 3 * 4 = 12.
    Vec3 Translation() const { return {m[12], m[13], m[14]}; }
    Mat4 Inverse() const;
};

Mat4 operator*(const Mat4& a, const Mat4& b);

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Maps 0..255 to 0..1, so 51 becomes 0.2. Larger inputs are not clamped.
    static constexpr Color FromRgba8(unsigned r, unsigned g, unsigned b, unsigned a = 255) {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
    }
    constexpr bool operator==(const Color&) const = default;
};

// Blends alpha like the other channels. Halfway from White to Clear is 0.5 in all four, so the
// colour darkens as it fades.
constexpr Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace engine
