/*
 * Resolves every Auto setting from the renderer string. Scale is settled before anti-aliasing
 * because the automatic anti-aliasing choice depends on it; multisampling may then override the
 * scale. Shadows and lighting depend only on whether the renderer is a software one.
 */
#include "engine/render/render_quality.h"

#include <algorithm>

namespace engine {

bool IsSoftwareRenderer(std::string_view glRenderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast"})
        if (glRenderer.find(name) != std::string_view::npos) return true;
    return false;
}

RenderQuality ChooseRenderQuality(const RenderQuality& asked, std::string_view glRenderer) {
    const bool software = IsSoftwareRenderer(glRenderer);
    RenderQuality chosen = asked;
    // The automatic value is 0, so a negative scale counts as automatic too, rather than being
    // clamped to the smallest.
    if (chosen.renderScale <= kAutoRenderScale)
        chosen.renderScale = software && asked.antiAliasing != AntiAliasing::Multisample
                                 ? kSoftwareRenderScale
                                 : 1.0f;
    chosen.renderScale = std::clamp(chosen.renderScale, kSmallestRenderScale, 1.0f);
    // A world drawn smaller is smoothed by the post-process pass on a GPU; on software GL the
    // scale-up alone softens its edges.
    if (chosen.antiAliasing == AntiAliasing::Auto) {
        if (chosen.renderScale < 1)
            chosen.antiAliasing = software ? AntiAliasing::None : AntiAliasing::PostProcess;
        else
            chosen.antiAliasing = software ? AntiAliasing::PostProcess : AntiAliasing::Multisample;
    }
    // Matters when multisampling was asked for explicitly: a requested scale of 0.5 becomes 1.
    // When Auto picked it, the scale is already 1.
    if (chosen.antiAliasing == AntiAliasing::Multisample) chosen.renderScale = 1;
    if (chosen.shadows == ShadowQuality::Auto)
        chosen.shadows = software ? ShadowQuality::Hard : ShadowQuality::Soft;
    if (chosen.lighting == Lighting::Auto)
        chosen.lighting = software ? Lighting::PerVertex : Lighting::PerPixel;
    return chosen;
}

}  // namespace engine
