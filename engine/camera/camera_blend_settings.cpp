/*
 * Hands the blend time, ease and time-scale choice to the engine's CameraBrain on enable; changing
 * a field later has no effect until the next enable.
 */
#include "engine/camera/camera_blend_settings.h"

#include "engine/camera/camera_brain.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CameraBlendSettings)

void CameraBlendSettings::OnEnable() {
    CameraBrain& brain = Engine::Current().GetService<CameraBrain>();
    brain.SetDefaultBlend(_defaultBlend);
    brain.SetBlendEase(_blendEase);
    brain.SetIgnoreTimeScale(_ignoreTimeScale);
}

}  // namespace engine
