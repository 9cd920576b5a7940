/*
 * Marks its node to outlive scene loads, then has a delayed call deactivate the node rather than
 * destroy it.
 */
#include "game/channel/ivra_show_age_tips.h"

#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace game {

ENGINE_REGISTER_COMPONENT(IvraShowAgeTips)

void IvraShowAgeTips::OnStart() {
    GetScene().GetEngine().KeepAcrossLoads(GetNode());
    Invoke(hideWaitTime, [this] { GetNode().SetActive(false); });
}

}  // namespace game
