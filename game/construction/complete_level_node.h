#pragma once
// Stands at the end of a level's construction chain: when its object first appears, the
// level's required construction is done and the win screen opens (ON_REQUIRED_NODES_COMPLETED).
// Whenever it is shown, the camera turns to its view of the finished level.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class VirtualCamera;
}

namespace game {

// Turns the camera to a view of a finished level, and forgets the view once the blend is done.
void ShowFinishedLevelView(engine::VirtualCamera& camera);

class CompleteLevelNode final : public engine::Component {
    ENGINE_COMPONENT(CompleteLevelNode)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_camera", &CompleteLevelNode::_camera).Optional();
    }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::VirtualCamera* _camera = nullptr;
};

}  // namespace game
