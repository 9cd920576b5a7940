#pragma once
// Stands at the end of a level's construction chain: when its object first appears, the
// level's required construction is done and the win screen opens (ON_REQUIRED_NODES_COMPLETED).
// Whenever it is shown, the camera turns to its view of the finished level.

#include "game/construction/finished_level_view.h"

namespace game {

class CompleteLevelNode final : public FinishedLevelView {
    ENGINE_COMPONENT(CompleteLevelNode)
protected:
    void OnCreate() override;
};

}  // namespace game
