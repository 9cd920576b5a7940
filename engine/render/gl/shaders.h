#pragma once
// The renderer's GLSL, in the subset GLSL 3.30 core and GLSL ES 3.00 share (no version line).
// Attribute locations match GpuMesh: 0-2 per vertex, 3-9 per instance (DrawInstance).

#include <string_view>

namespace engine::gl::shaders {

// Lit or unlit surfaces: "_BaseColor", "_BaseMap" with scale and offset, "_HideY", the sun
// with soft shadows and sky-and-ground ambient light.
extern const std::string_view kStandardVertex;
extern const std::string_view kStandardFragment;
// Depth from the sun for the shadow map; honours "_HideY" so rising pieces cast rising shadows.
extern const std::string_view kShadowVertex;
extern const std::string_view kShadowFragment;

}  // namespace engine::gl::shaders
