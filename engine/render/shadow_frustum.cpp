/*
 * Fits an orthographic light box around a sphere enclosing the camera's shadowed view slice, then
 * snaps it to the shadow map's texel grid.
 */
#include "engine/render/shadow_frustum.h"

namespace engine {

Mat4 ShadowViewProjection(const ShadowView& view) {
    // The bounding sphere of the view slice [near, shadowDistance].
    const float tanY = std::tan(view.fieldOfView * kDeg2Rad * 0.5f);
    const float tanX = tanY * view.aspect;
    Vec3 corners[8];
    int n = 0;
    for (float depth : {view.nearPlane, view.shadowDistance})
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                corners[n++] =
                    view.cameraPosition +
                    view.cameraRotation * Vec3{sx * tanX * depth, sy * tanY * depth, depth};
    Vec3 center{};
    for (const Vec3& c : corners) center += c / 8.0f;
    float radius = 0;
    for (const Vec3& c : corners) radius = std::max(radius, Distance(c, center));
    // Rounding up hides small float differences as the camera turns, which would otherwise change
    // the texel size.
    radius = std::ceil(radius);

    const Vec3 forward = Normalize(view.lightDirection);
    // A nearly vertical light is almost parallel to Up, which would leave the rotation undefined.
    const Vec3 up = std::fabs(forward.y) > 0.99f ? Vec3::Forward() : Vec3::Up();
    const Mat4 lightView = Mat4::TRS({}, Quat::LookRotation(forward, up), Vec3::One()).Inverse();
    Vec3 c = lightView.MultiplyPoint(center);
    const float texel = 2.0f * radius / static_cast<float>(std::max(1, view.mapSize));
    // With texels of 0.0625, 10.1 snaps to 161 * 0.0625 = 10.0625, so small camera moves leave the
    // grid still.
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    const Mat4 projection =
        Mat4::Orthographic(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                           c.z - radius - kShadowCasterReach, c.z + radius);
    return projection * lightView;
}

}  // namespace engine
