/*
 * Holds the GLSL text for two ways of drawing layered grass. On the shell path the vertex shader
 * lifts each instance of the mesh along its normals to its own height. On the compute path
 * kGrassKernel writes lifted triangles into a storage buffer and counts them, kTriToVertKernel
 * turns a triangle count into a vertex count, and kIndirectVertex fetches the triangles by vertex
 * index, in that order. Both vertex shaders feed the same three varyings to kFragment. The texts
 * have no #version line, so one must be put in front before compiling.
 */
#include "engine/render/gl/grass_shaders.h"

namespace engine::gl::grass_shaders {

// How many shells a place this far from the camera gets: all of them up close, fewer with
// distance, at least one.
#define GRASS_LAYER_COUNT                                                     \
    "int LayerCount(vec3 world) {\n"                                          \
    "    float d = distance(world, _CameraPosition.xyz);\n"                   \
    "    float span = max(_CameraDistanceMax - _CameraDistanceMin, 1e-4);\n"  \
    "    float t = clamp((d - _CameraDistanceMin) / span, 0.0, 1.0);\n"       \
    "    float keep = pow(1.0 - t, _CameraDistanceFactor);\n"                 \
    "    return clamp(int(ceil(float(_MaxLayers) * keep)), 1, _MaxLayers);\n" \
    "}\n"

// These macros expand to string literals that the compiler joins to the raw string after them. The
// uniforms must come before LayerCount, because GLSL needs a name declared before it is used. With
// _MaxLayers 16, a range of 5 to 25 and a factor of 1, a place 15 away has t = 0.5 and gets 8
// layers; at 25 or beyond, keep is 0 and the clamp still leaves 1.
#define GRASS_UNIFORMS                         \
    "uniform mat4 _LocalToWorld;\n"            \
    "uniform vec4 _CameraPosition;\n"          \
    "uniform int _MaxLayers;\n"                \
    "uniform float _TotalHeight;\n"            \
    "uniform float _CameraDistanceMin;\n"      \
    "uniform float _CameraDistanceMax;\n"      \
    "uniform float _CameraDistanceFactor;\n"   \
    "uniform float _WorldPositionToUVScale;\n" \
    "uniform int USE_WORLD_POSITION_AS_UV;\n"

// The layer count is worked out per vertex. With _MaxLayers 16 and a count of 8, instance 12 folds
// to layer 7, a fraction of 7/16. Dividing by _MaxLayers rather than by the local count keeps a
// given layer at the same height at any distance, and the top shell stays one step below
// _TotalHeight.
const std::string_view kShellVertex = GRASS_UNIFORMS GRASS_LAYER_COUNT R"glsl(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;

uniform mat4 uViewProjection;

out vec2 vUv;
out float vLayer;
out vec3 vNormal;

void main() {
    vec3 world = (_LocalToWorld * vec4(aPosition, 1.0)).xyz;
    vec3 normal = normalize(mat3(_LocalToWorld) * aNormal);
    // Shells beyond this place's count fold onto its top shell and draw the same pixels.
    int layer = min(gl_InstanceID, LayerCount(world) - 1);
    float fraction = float(layer) / float(_MaxLayers);
    vLayer = fraction;
    vNormal = normal;
    vUv = USE_WORLD_POSITION_AS_UV == 1 ? world.xz * _WorldPositionToUVScale : aUv;
    gl_Position = uViewProjection * vec4(world + normal * _TotalHeight * fraction, 1.0);
}
)glsl";

// The hash takes the whole-number cell, so a blade has the same height in each shell and its
// slices line up. Heights run from 0.35 to just under 1. For a height of 0.5 at layer 0.25, the
// blade's radius is 0.95 * (1 - 0.5) = 0.475, where the cell reaches from -1 to 1. uToLight must
// have unit length for the light term to stay within 0.7 to 1.
const std::string_view kFragment = R"glsl(
in vec2 vUv;
in float vLayer;
in vec3 vNormal;

uniform float uBladeDensity;
uniform vec3 uRootColor;
uniform vec3 uTipColor;
uniform vec3 uToLight;

out vec4 fragColor;

float Hash(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}

void main() {
    vec2 cells = vUv * uBladeDensity;
    float height = 0.35 + 0.65 * Hash(floor(cells));
    vec2 local = fract(cells) * 2.0 - 1.0;
    // The lowest shell is the turf itself; above it each cell holds one tapering blade.
    if (vLayer > 0.0) {
        if (vLayer > height) discard;
        if (length(local) > 0.95 * (1.0 - vLayer / height)) discard;
    }
    float sun = max(dot(normalize(vNormal), uToLight), 0.0);
    vec3 color = mix(uRootColor, uTipColor, vLayer / max(height, 1e-3));
    fragColor = vec4(color * (0.7 + 0.3 * sun), 1.0);
}
)glsl";

// Each invocation handles one source triangle, and the early return drops the surplus of the last
// group of 64. atomicAdd returns the old count, which reserves a slot, so output order can vary
// between runs. _DrawCount must be zero before the dispatch, and the output needs room for
// triangles * _MaxLayers * 26 floats. Slot 1 starts at float 26 and its third vertex at 26 + 4 +
// 14 = 44. Unlike the shell path, one layer count, taken at the centroid, serves the whole
// triangle.
const std::string_view kGrassKernel = GRASS_UNIFORMS GRASS_LAYER_COUNT R"glsl(
layout(local_size_x = 64) in;

struct SourceVertex {
    float px, py, pz, nx, ny, nz, u, v;
};
layout(std430, binding = 0) readonly buffer SourceVertices { SourceVertex _SourceVertices[]; };
layout(std430, binding = 1) readonly buffer SourceTriangles { int _SourceTriangles[]; };
layout(std430, binding = 2) writeonly buffer DrawTriangles { float _DrawTriangles[]; };
layout(std430, binding = 3) buffer DrawCount { uint _DrawCount; };

uniform int _NumSourceTriangles;

void main() {
    int tri = int(gl_GlobalInvocationID.x);
    if (tri >= _NumSourceTriangles) return;
    vec3 world[3];
    vec3 normal[3];
    vec2 uv[3];
    for (int i = 0; i < 3; ++i) {
        SourceVertex s = _SourceVertices[_SourceTriangles[tri * 3 + i]];
        world[i] = (_LocalToWorld * vec4(s.px, s.py, s.pz, 1.0)).xyz;
        normal[i] = normalize(mat3(_LocalToWorld) * vec3(s.nx, s.ny, s.nz));
        uv[i] = USE_WORLD_POSITION_AS_UV == 1 ? world[i].xz * _WorldPositionToUVScale
                                              : vec2(s.u, s.v);
    }
    vec3 faceNormal = normalize(normal[0] + normal[1] + normal[2]);
    int layers = LayerCount((world[0] + world[1] + world[2]) / 3.0);
    for (int layer = 0; layer < layers; ++layer) {
        uint at = atomicAdd(_DrawCount, 1u) * 26u;
        float fraction = float(layer) / float(_MaxLayers);
        _DrawTriangles[at + 0u] = faceNormal.x;
        _DrawTriangles[at + 1u] = faceNormal.y;
        _DrawTriangles[at + 2u] = faceNormal.z;
        _DrawTriangles[at + 3u] = fraction;
        for (int i = 0; i < 3; ++i) {
            uint v = at + 4u + uint(i) * 7u;
            vec3 p = world[i] + normal[i] * _TotalHeight * fraction;
            _DrawTriangles[v + 0u] = p.x;
            _DrawTriangles[v + 1u] = p.y;
            _DrawTriangles[v + 2u] = p.z;
            _DrawTriangles[v + 3u] = uv[i].x;
            _DrawTriangles[v + 4u] = uv[i].y;
        }
    }
}
)glsl";

// Scales the first argument from triangles to vertices, so 40 becomes 120. It must run as a single
// work group, once per fresh count, since a second run would give 360.
const std::string_view kTriToVertKernel = R"glsl(
layout(local_size_x = 1) in;
layout(std430, binding = 4) buffer IndirectArgs { uint _IndirectArgsBuffer[]; };

void main() {
    _IndirectArgsBuffer[0] *= 3u;
}
)glsl";

// Undoes the kernel's layout: vertex 7 belongs to triangle 2, so at = 52 and v = 52 + 4 + 7 = 63.
// Positions are already in world space, so just the view-projection is applied. The normal is
// shared by the whole face, which makes the lighting flat across it.
const std::string_view kIndirectVertex = R"glsl(
layout(std430, binding = 2) readonly buffer DrawTriangles { float _DrawTriangles[]; };

uniform mat4 uViewProjection;

out vec2 vUv;
out float vLayer;
out vec3 vNormal;

void main() {
    int at = (gl_VertexID / 3) * 26;
    int v = at + 4 + (gl_VertexID % 3) * 7;
    vNormal = vec3(_DrawTriangles[at], _DrawTriangles[at + 1], _DrawTriangles[at + 2]);
    vLayer = _DrawTriangles[at + 3];
    vUv = vec2(_DrawTriangles[v + 3], _DrawTriangles[v + 4]);
    gl_Position = uViewProjection *
                  vec4(_DrawTriangles[v], _DrawTriangles[v + 1], _DrawTriangles[v + 2], 1.0);
}
)glsl";

#undef GRASS_LAYER_COUNT
#undef GRASS_UNIFORMS

}  // namespace engine::gl::grass_shaders
