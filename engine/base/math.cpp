/*
 * Implements the rotations and 4x4 transforms behind the scene types. Rotations travel as unit
 * quaternions and pass through a 3x3 matrix where axes or angles must be read off: ToEuler and TRS
 * expand one with ToRot3, and LookRotation builds the axes and returns through FromRot3. LookAt in
 * turn chains LookRotation, TRS and Inverse. Products of quaternions and of matrices apply the
 * right-hand operand first. Degenerate input to Normalize, LookRotation or Inverse gives the
 * identity instead of an error.
 */
#include "engine/base/math.h"

namespace engine {

namespace {

// Rotation matrix rows of a unit quaternion.
struct Rot3 {
    float r[3][3];
};

// The input must already have unit length; otherwise the matrix is no longer a pure rotation.
// ToEuler normalises first, while TRS passes its quaternion on as given.
Rot3 ToRot3(Quat q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return {{{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
             {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
             {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}}};
}

// Divides by the largest convenient component, so that s, four times that component, stays well
// away from zero. A half turn about y has the diagonal (-1, 1, -1): the trace is -1, the y branch
// gives s = sqrt(4) * 2 = 4, and the result is y = 1 with the rest 0.
Quat FromRot3(const Rot3& m) {
    const auto& r = m.r;
    const float trace = r[0][0] + r[1][1] + r[2][2];
    Quat q;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(r[2][1] - r[1][2]) / s, (r[0][2] - r[2][0]) / s, (r[1][0] - r[0][1]) / s, 0.25f * s};
    } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
        const float s = std::sqrt(1.0f + r[0][0] - r[1][1] - r[2][2]) * 2;
        q = {0.25f * s, (r[0][1] + r[1][0]) / s, (r[0][2] + r[2][0]) / s, (r[2][1] - r[1][2]) / s};
    } else if (r[1][1] > r[2][2]) {
        const float s = std::sqrt(1.0f + r[1][1] - r[0][0] - r[2][2]) * 2;
        q = {(r[0][1] + r[1][0]) / s, 0.25f * s, (r[1][2] + r[2][1]) / s, (r[0][2] - r[2][0]) / s};
    } else {
        const float s = std::sqrt(1.0f + r[2][2] - r[0][0] - r[1][1]) * 2;
        q = {(r[0][2] + r[2][0]) / s, (r[1][2] + r[2][1]) / s, 0.25f * s, (r[1][0] - r[0][1]) / s};
    }
    return Normalize(q);
}

// Maps an angle into [0, 360). fmod keeps the sign, so -90 stays -90 and then becomes 270. Values
// from 359.9995 up snap to 0, so rounding noise just below zero does not show up as almost a full
// turn.
float WrapDegrees(float deg) {
    float d = std::fmod(deg, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.9995f) d = 0;
    return d;
}

}  // namespace

// A zero axis normalises to the zero vector, which leaves only the cosine in w; the result then
// has no rotation but is not of unit length unless the angle is a multiple of 360.
Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const Vec3 n = engine::Normalize(axis);
    const float half = degrees * kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 degrees) {
    return AngleAxis(degrees.y, Vec3::Up()) * AngleAxis(degrees.x, Vec3::Right()) *
           AngleAxis(degrees.z, Vec3::Forward());
}

// Undoes the y * x * z product of Euler, where r[1][2] equals -sin(x). Angles come back in [0,
// 360), so a pitch of -30 reads as 330.
Vec3 Quat::ToEuler() const {
    const Rot3 m = ToRot3(engine::Normalize(*this));
    const auto& r = m.r;
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float sx = std::clamp(-r[1][2], -1.0f, 1.0f);
    const float ex = std::asin(sx);
    float ey, ez;
    // Within about 0.8 degrees of straight up or down, cos(x) is nearly zero and both atan2 calls
    // would work on noise.
    if (std::fabs(sx) < 0.9999f) {
        ey = std::atan2(r[0][2], r[2][2]);
        ez = std::atan2(r[1][0], r[1][1]);
    } else {
        // Gimbal lock: put the whole turn into y.
        ey = std::atan2(-r[2][0], r[0][0]);
        ez = 0;
    }
    return {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = engine::Normalize(forward);
    if (Length(z) < 1e-6f) return Identity();
    Vec3 x = engine::Normalize(Cross(up, z));
    // Looking straight along up leaves no sideways direction. With forward and up both (0, 1, 0),
    // the first cross product is zero and this one gives x = (-1, 0, 0).
    if (Length(x) < 1e-6f) x = engine::Normalize(Cross(Vec3::Forward(), z));
    const Vec3 y = Cross(z, x);
    // The three axes are the columns of the matrix, so the rotation takes (0, 0, 1) to z.
    Rot3 m{{{x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z}}};
    return FromRot3(m);
}

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v without building a matrix; q must be of unit length. For 90 degrees about y and v =
// (0, 0, 1), t is about (1.414, 0, 0), t * w adds (1, 0, 0) and the last term cancels v, leaving
// (1, 0, 0).
Vec3 operator*(Quat q, Vec3 v) {
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = Cross(u, v) * 2.0f;
    return v + t * q.w + Cross(u, t);
}

float Dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Quat Normalize(Quat q) {
    const float len = std::sqrt(Dot(q, q));
    if (len < 1e-9f) return Quat::Identity();
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

Quat Nlerp(Quat a, Quat b, float t) {
    // q and -q are the same rotation, so b is negated when it lies in the opposite hemisphere;
    // otherwise the blend would take the long way round.
    const float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
    return Normalize({a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t,
                      a.z + (b.z * sign - a.z) * t, a.w + (b.w * sign - a.w) * t});
}

Quat Slerp(Quat a, Quat b, float t) {
    float cosTheta = Dot(a, b);
    if (cosTheta < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // For rotations less than about 3.6 degrees apart, sin(theta) is close to zero and the weights
    // below would lose precision. b is already on the near side, so Nlerp does not flip it again.
    if (cosTheta > 0.9995f) return Nlerp(a, b, t);
    const float theta = std::acos(cosTheta);
    const float s = std::sin(theta);
    const float wa = std::sin((1 - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Angle(Quat a, Quat b) {
    // The absolute value makes q and -q zero degrees apart, and the cap keeps acos in its domain
    // after rounding.
    const float d = std::min(std::fabs(Dot(Normalize(a), Normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

bool NearlyEqual(Quat a, Quat b, float epsDegrees) {
    return Angle(a, b) <= epsDegrees;
}

// Scales, then rotates, then translates a point. Scaling whole columns is what puts the scale
// before the rotation.
Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
    const Rot3 m = ToRot3(r);
    Mat4 out;
    for (int col = 0; col < 3; ++col) {
        const float sc = col == 0 ? s.x : (col == 1 ? s.y : s.z);
        for (int row = 0; row < 3; ++row) out.at(row, col) = m.r[row][col] * sc;
        out.at(3, col) = 0;
    }
    out.at(0, 3) = t.x;
    out.at(1, 3) = t.y;
    out.at(2, 3) = t.z;
    out.at(3, 3) = 1;
    return out;
}

// Row 3 copies view z into w, so the later divide shrinks distant points. With near 1 and far 3
// the depth row is 2z - 3: z = 1 gives -1 / 1 = -1 and z = 3 gives 3 / 3 = 1. The planes must
// differ and aspect must not be zero.
Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    const float f = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
    Mat4 p;
    // A new Mat4 is the identity; the 1 left at (3, 3) would otherwise be added to w.
    for (float& v : p.m) v = 0;
    p.at(0, 0) = f / aspect;
    p.at(1, 1) = f;
    // View space looks along +z; OpenGL clip space wants depth in [-w, w].
    p.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    p.at(2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
    p.at(3, 2) = 1;
    return p;
}

// Keeps the identity's last row, so w stays 1. With left 0 and right 800, x = 0 maps to -1 and x =
// 800 to 1. Opposite bounds must differ.
Mat4 Mat4::Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 p;
    p.at(0, 0) = 2.0f / (right - left);
    p.at(1, 1) = 2.0f / (top - bottom);
    p.at(2, 2) = 2.0f / (farZ - nearZ);
    p.at(0, 3) = -(right + left) / (right - left);
    p.at(1, 3) = -(top + bottom) / (top - bottom);
    p.at(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return p;
}

// Builds the camera's own pose and inverts it, giving world to view space.
Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
    return TRS(eye, Quat::LookRotation(target - eye, up), Vec3::One()).Inverse();
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    const Vec4 r = MultiplyPoint4(p);
    // A w near zero has no finite projected point, so x, y and z are returned undivided.
    if (std::fabs(r.w) > 1e-9f && r.w != 1.0f) return {r.x / r.w, r.y / r.w, r.z / r.w};
    return {r.x, r.y, r.z};
}

Vec4 Mat4::MultiplyPoint4(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3),
            at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3)};
}

// Leaves out column 3, so directions are rotated and scaled but not moved.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, col);
            r.at(row, col) = sum;
        }
    return r;
}

// Computes the full adjugate and divides it by the determinant, so projections can be inverted as
// well as affine transforms.
Mat4 Mat4::Inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A singular matrix, such as one with a zero scale, yields the identity. The limit is
    // absolute: a uniform scale of 0.00005 has determinant 1.25e-13 and is treated as singular
    // too.
    if (std::fabs(det) < 1e-12f) return r;
    det = 1.0f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * det;
    return r;
}

}  // namespace engine
