/*
 * Settles which smoothing mode to use: an explicit request is kept, while Auto is decided by
 * searching the renderer string, case-sensitively, for software rasteriser names.
 */
#include "engine/render/anti_aliasing.h"

namespace engine {

bool IsSoftwareRenderer(std::string_view glRenderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast"})
        if (glRenderer.find(name) != std::string_view::npos) return true;
    return false;
}

AntiAliasing ChooseAntiAliasing(AntiAliasing asked, std::string_view glRenderer) {
    if (asked != AntiAliasing::Auto) return asked;
    return IsSoftwareRenderer(glRenderer) ? AntiAliasing::PostProcess : AntiAliasing::Multisample;
}

}  // namespace engine
