#pragma once
// Picks the overview camera rig's state for a stage: SET_LEVEL_CAMERA sets the rig animator's
// integer "Observe_Level" to the stage's number.

#include "engine/animation/animator.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace game {

class CameraObserveLevelController final : public engine::Component {
    ENGINE_COMPONENT(CameraObserveLevelController)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_animator", &CameraObserveLevelController::_animator);
    }

    void SetLevelCamera(int level);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Animator* _animator = nullptr;
    const int LevelCameraKey = engine::Animator::StringToHash("Observe_Level");
};

}  // namespace game
