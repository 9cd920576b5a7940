/*
 * Holds the GLSL text of two vertex and fragment pairs: one draws surfaces with sun, ambient and
 * shadow light, the other fills the sun's depth map that the first one samples. Both place a
 * vertex with the same four instance vectors and cut it at the same per-instance height, so what
 * is drawn and what casts a shadow agree. PER_VERTEX_LIGHTING changes what passes between the two
 * standard stages, so both must be built with it or both without. SHADOW_ONE_TAP affects the
 * fragment stage alone.
 */
#include "engine/render/gl/shaders.h"

namespace engine::gl::shaders {

// The four instance vectors are the columns of the model matrix. Cofactors equal the inverse
// transpose times the determinant, so the sign factor turns normals back outwards on mirrored
// instances. With scale (2, 1, 1) the cofactors are (1, 2, 2): a normal along (1, 1, 0) becomes
// (1, 2, 0), still at right angles to the stretched tangent (2, -1, 0). Colours are clamped at
// zero because pow is undefined for negative bases. They leave in linear space, or in display
// space with PER_VERTEX_LIGHTING, and the fragment stage relies on that.
const std::string_view kStandardVertex = R"glsl(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUvTransform;
layout(location = 9) in float iHideY;

uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uShadowNormalOffset;

out vec3 vWorldPosition;
out vec2 vUv;
out vec4 vColor;
out float vHideY;
out vec4 vLightSpace;

#ifdef PER_VERTEX_LIGHTING
uniform int uLit;
uniform vec3 uToLight;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform float uShadowStrength;
// The light in display (gamma) space, in full sun and in the deepest shadow. A surface's colour
// times either is what per-pixel lighting gives: powers of a product are products of powers.
out vec3 vSunlit;
out vec3 vShaded;
#else
out vec3 vNormal;
#endif

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The cofactor matrix keeps normals perpendicular to surfaces under non-uniform scale.
    mat3 m = mat3(model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 normal = normalize(cofactor * aNormal * sign(dot(m[0], cross(m[1], m[2]))));
    vWorldPosition = world.xyz;
    vUv = aUv * iUvTransform.xy + iUvTransform.zw;
    vHideY = iHideY;
#ifdef PER_VERTEX_LIGHTING
    vColor = vec4(max(iColor.rgb, vec3(0.0)), iColor.a);
    if (uLit == 1) {
        vec3 ambient = mix(uGroundColor, uSkyColor, normal.y * 0.5 + 0.5);
        vec3 sun = uSunColor * max(dot(normal, uToLight), 0.0);
        vSunlit = pow(ambient + sun, vec3(1.0 / 2.2));
        vShaded = pow(ambient + sun * (1.0 - uShadowStrength), vec3(1.0 / 2.2));
    } else {
        vSunlit = vec3(1.0);
        vShaded = vec3(1.0);
    }
#else
    vNormal = normal;
    vColor = vec4(pow(max(iColor.rgb, vec3(0.0)), vec3(2.2)), iColor.a);
#endif
    // Looking the shadow up a little off the surface keeps flat ground free of acne.
    vLightSpace = uLightViewProjection * vec4(world.xyz + normal * uShadowNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)glsl";

// Points outside the shadow map count as sunlit. The four taps sit half a texel from the centre,
// so uShadowTexel has to be one texel in texture coordinates. Shadows stay whole up to 80% of
// uShadowDistance: for 35 the fade starts at 28, is half done at 31.5 and complete at 35. The
// per-pixel path flips the normal on back faces and reads the shadow map only where the surface
// faces the sun. The alpha test drops 1/255 (about 0.0039) but keeps 2/255, and a dropped pixel
// writes no depth either.
const std::string_view kStandardFragment = R"glsl(
in vec3 vWorldPosition;
in vec2 vUv;
in vec4 vColor;
in float vHideY;
in vec4 vLightSpace;
#ifdef PER_VERTEX_LIGHTING
in vec3 vSunlit;
in vec3 vShaded;
#else
in vec3 vNormal;
#endif

uniform sampler2D uBaseMap;
uniform sampler2DShadow uShadowMap;
uniform int uLit;
uniform vec3 uToLight;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform float uShadowDistance;
uniform vec3 uCameraPosition;

layout(location = 0) out vec4 fragColor;

float SunVisibility() {
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
#ifdef SHADOW_ONE_TAP
    // One filtered tap, a 2x2 comparison blend: a quarter of the reads, harder edges.
    return texture(uShadowMap, p);
#else
    // Four filtered taps, each a 2x2 comparison blend: soft edges over a 3x3 texel area.
    vec2 d = vec2(0.5 * uShadowTexel);
    float sum = texture(uShadowMap, vec3(p.xy + vec2(-d.x, -d.y), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(d.x, -d.y), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-d.x, d.y), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(d.x, d.y), p.z));
    return sum * 0.25;
#endif
}

// Shadows fade out towards the end of the shadow map's reach instead of stopping.
float ShadowFade() {
    float reach = distance(vWorldPosition, uCameraPosition) / uShadowDistance;
    return 1.0 - smoothstep(0.8, 1.0, reach);
}

void main() {
    if (vWorldPosition.y > vHideY) discard;
    vec4 texel = texture(uBaseMap, vUv);
#ifdef PER_VERTEX_LIGHTING
    // Texture and colour stay in display space; only the light between full sun and the
    // deepest shadow is chosen here.
    vec4 base = texel * vColor;
    if (base.a < 0.004) discard;
    float shade = 0.0;
    if (uLit == 1 && uShadowStrength > 0.0) shade = (1.0 - SunVisibility()) * ShadowFade();
    fragColor = vec4(base.rgb * mix(vSunlit, vShaded, shade), base.a);
#else
    vec4 base = vec4(pow(texel.rgb, vec3(2.2)), texel.a) * vColor;
    if (base.a < 0.004) discard;
    vec3 color = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float facing = max(dot(n, uToLight), 0.0);
        float strength = uShadowStrength * ShadowFade();
        float sun = facing;
        if (strength > 0.0 && facing > 0.0) sun *= mix(1.0, SunVisibility(), strength);
        vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
        color = base.rgb * (ambient + uSunColor * sun);
    }
    fragColor = vec4(pow(color, vec3(1.0 / 2.2)), base.a);
#endif
}
)glsl";

// Uses the same attribute locations as the standard vertex shader, so one vertex layout can feed
// both passes. The normal offset is left out here because the standard shader applies it when it
// looks the shadow up.
const std::string_view kShadowVertex = R"glsl(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 9) in float iHideY;

uniform mat4 uLightViewProjection;

out float vWorldY;
out float vHideY;

void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vWorldY = world.y;
    vHideY = iHideY;
    gl_Position = uLightViewProjection * world;
}
)glsl";

// Has no colour output: the depth of the surviving fragments is the whole result. The height is
// compared per fragment, so the cut can run through the middle of a triangle.
const std::string_view kShadowFragment = R"glsl(
in float vWorldY;
in float vHideY;

void main() {
    if (vWorldY > vHideY) discard;
}
)glsl";

}  // namespace engine::gl::shaders
