#pragma once
// Stands at the end of a level's construction chain: when its object first appears, the
// level's required construction is done and the win screen opens (ON_REQUIRED_NODES_COMPLETED).

#include "engine/scene/component.h"

namespace game {

class CompleteLevelNode final : public engine::Component {
    ENGINE_COMPONENT(CompleteLevelNode)

protected:
    void OnCreate() override;
};

}  // namespace game
