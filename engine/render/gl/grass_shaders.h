#pragma once
// The grass programs. The shell vertex shader and the fragment shader are in the subset GLSL
// 3.30 core and GLSL ES 3.00 share; the compute kernels and the indirect-draw vertex shader
// need GLSL 4.30 and are only built where the context has it. Both paths end in the same
// fragment shader, so they look the same.
// A generated triangle is 26 floats (104 bytes): normal (3), shell height fraction (1), then
// three vertices of position (3), uv (2) and two spare floats; the last float is spare.

#include <string_view>

namespace engine::gl::grass_shaders {

extern const std::string_view kShellVertex;
extern const std::string_view kFragment;
extern const std::string_view kGrassKernel;
extern const std::string_view kTriToVertKernel;
extern const std::string_view kIndirectVertex;

}  // namespace engine::gl::grass_shaders
