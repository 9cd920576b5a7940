#pragma once
// What the renderer spends on a frame, chosen by what the GL can afford. On a GPU: 4x
// multisampling, soft shadows from a large map, every pixel drawn. Mesa's software rasterisers
// (llvmpipe, softpipe, swrast) pay for every pixel a shader runs on, so there the world is drawn
// at half the window's size in each direction and scaled up smoothly (the UI still at full size,
// as phone games do), without multisampling (several times the work) or the post-process pass
// (at full size it would cost more than the whole scaled world; the smooth scale-up already
// softens edges), with hard shadows from a smaller map and the light worked out at the vertices
// (only the shadow is looked up per pixel). `Auto` in each setting takes that choice; anything
// else forces it.

#include <string_view>

#include "engine/reflect/enum_traits.h"

namespace engine {

enum class AntiAliasing { Auto, Multisample, PostProcess, None };

template <>
struct EnumTraits<AntiAliasing> {
    static constexpr std::string_view kName = "AntiAliasing";
    static constexpr EnumEntry<AntiAliasing> kEntries[] = {{AntiAliasing::Auto, "auto"},
                                                           {AntiAliasing::Multisample, "msaa"},
                                                           {AntiAliasing::PostProcess, "fxaa"},
                                                           {AntiAliasing::None, "none"}};
};

// Soft: four filtered taps into a 1024² map. Hard: one filtered tap into a 512² map.
enum class ShadowQuality { Auto, Soft, Hard };

template <>
struct EnumTraits<ShadowQuality> {
    static constexpr std::string_view kName = "ShadowQuality";
    static constexpr EnumEntry<ShadowQuality> kEntries[] = {{ShadowQuality::Auto, "auto"},
                                                            {ShadowQuality::Soft, "soft"},
                                                            {ShadowQuality::Hard, "hard"}};
};

// Where the sun and sky light is worked out. Per pixel: normals interpolated, and every pixel
// converts its colours to linear light and back. Per vertex: the light in full sun and in full
// shadow at each vertex, interpolated, each pixel choosing between them by its shadow; the same
// picture on flat faces, a little softer on curved ones, at well under half a pixel's work.
enum class Lighting { Auto, PerPixel, PerVertex };

template <>
struct EnumTraits<Lighting> {
    static constexpr std::string_view kName = "Lighting";
    static constexpr EnumEntry<Lighting> kEntries[] = {
        {Lighting::Auto, "auto"}, {Lighting::PerPixel, "pixel"}, {Lighting::PerVertex, "vertex"}};
};

// The world's size as a fraction of the window's, each direction.
inline constexpr float kAutoRenderScale = 0;  // chosen by the GL
inline constexpr float kSmallestRenderScale = 0.25f;
inline constexpr float kSoftwareRenderScale = 0.5f;

struct RenderQuality {
    AntiAliasing antiAliasing = AntiAliasing::Auto;
    float renderScale = kAutoRenderScale;
    ShadowQuality shadows = ShadowQuality::Auto;
    Lighting lighting = Lighting::Auto;
};

// Whether a GL_RENDERER string names one of Mesa's software rasterisers.
bool IsSoftwareRenderer(std::string_view glRenderer);
// What `asked` comes to on a GL with this renderer string: every Auto resolved, the scale kept
// within [kSmallestRenderScale, 1]. A multisampled world is drawn at the window's size (its
// samples resolve only into a picture of their own size), so multisampling keeps the scale at 1.
RenderQuality ChooseRenderQuality(const RenderQuality& asked, std::string_view glRenderer);

}  // namespace engine
