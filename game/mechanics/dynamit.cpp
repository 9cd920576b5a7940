#include "game/mechanics/dynamit.h"

#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/reflect/component_registry.h"
#include "engine/reflect/enum_traits.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Dynamit)

void Dynamit::OnCreate() {
    // Planting spots ask the carrier for this kind; a stick of another kind could never be
    // planted and would be sold or built in instead.
    if (partType != PartType::Dynamit) {
        engine::log::Error("Dynamit '{}': partType must be Dynamit (got {}); using Dynamit",
                           GetNode().Path(), engine::EnumName(partType));
        partType = PartType::Dynamit;
    }
    Part::OnCreate();
}

void Dynamit::Explose() {
    if (_exploseVFX) _exploseVFX->Play();
    if (_meshRenderer) _meshRenderer->SetEnabled(false);
}

void Dynamit::Restore() {
    if (_meshRenderer) _meshRenderer->SetEnabled(true);
}

}  // namespace game
