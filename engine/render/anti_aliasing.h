#pragma once
// How the scene's edges are smoothed. Multisampling looks best and costs little on a GPU;
// Mesa's software rasterisers (llvmpipe, softpipe, swrast) do several times the work for it,
// so there a single post-process pass over the finished picture (FXAA-like: edges found from
// luma, blurred along them) keeps the frame rate. `Auto` chooses by the GL's renderer string.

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

// Whether a GL_RENDERER string names one of Mesa's software rasterisers.
bool IsSoftwareRenderer(std::string_view glRenderer);
// What `asked` comes to on a GL with this renderer string: Auto picks multisampling on
// hardware and the post-process pass on software; anything else is kept.
AntiAliasing ChooseAntiAliasing(AntiAliasing asked, std::string_view glRenderer);

}  // namespace engine
