#pragma once
// The sun's view for the shadow map: an orthographic box around the part of the camera's view
// nearer than the shadow distance, turned to the light. Its size depends only on the camera's
// lens, and its centre moves in whole shadow-map texels, so shadow edges hold still while the
// camera moves.

#include "engine/base/math.h"

namespace engine {

struct ShadowView {
    Vec3 cameraPosition;
    Quat cameraRotation;
    float fieldOfView = 60;  // vertical, degrees
    float aspect = 16.0f / 9.0f;
    float nearPlane = 0.3f;
    float shadowDistance = 40;
    Vec3 lightDirection{0, -1, 0};  // the way the light travels
    int mapSize = 2048;
};

// Light view-projection: world points in the covered part of the view land in clip space
// [-1, 1]^3, as do casters up to `kShadowCasterReach` metres further towards the light.
inline constexpr float kShadowCasterReach = 60.0f;
Mat4 ShadowViewProjection(const ShadowView& view);

}  // namespace engine
