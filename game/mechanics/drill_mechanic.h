#pragma once
// A construct node finished by driving screws in with a drill. The node's pulsing button starts
// the task: the view moves to the close-up camera and the movement joystick hides. For each
// screw the drill comes to rest beside it (local x 0.3); pressing anywhere brings it onto the
// screw and, while the finger stays down, drill and screw advance along their forward
// directions at `_drillingSpeed` units a second, the screw turning `_drillingSpeed` x 45 degrees
// a frame, until the drill's local x reaches 0. Lifting the finger leaves the screw where it
// is. With every screw in, "DRILL_KEY_" + index is saved as 1, the node completes and, once
// the main camera is back, five bundles pay `_reward`. A saved drill completes its node when
// shown and ignores the button events.
//
// Per screw: Approaching -> Ready -> Moving to the screw (press) -> Drilling (held) -> Ready
// (release) or the next screw.

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/runtime/routine.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Node;
class ParticleSystem;
class VirtualCamera;
}  // namespace engine

namespace game {

class DrillMechanic final : public engine::Component {
    ENGINE_COMPONENT(DrillMechanic)
public:
    static constexpr const char* kSavePrefix = "DRILL_KEY_";
    static constexpr float kRestX = 0.3f;
    static constexpr float kToScrewSeconds = 0.2f;
    static constexpr float kPressSeconds = 0.3f;
    static constexpr float kSpinPerSpeed = 45.0f;

    template <class F>
    static void Reflect(F& f) {
        f.Add("_isNeedTutorial", &DrillMechanic::_isNeedTutorial, false);
        f.Add("_reward", &DrillMechanic::_reward, 50);
        f.Add("_drillingSpeed", &DrillMechanic::_drillingSpeed, 0.1f);
        f.Add("_screws", &DrillMechanic::_screws);
        f.Add("_drill", &DrillMechanic::_drill);
        f.Add("_button", &DrillMechanic::_button);
        f.Add("_drillingParticle", &DrillMechanic::_drillingParticle).Optional();
        f.Add("_heatingParticle", &DrillMechanic::_heatingParticle).Optional();
        f.Add("_camera", &DrillMechanic::_camera);
        f.Add("_index", &DrillMechanic::_index, 0);
    }

    void HideButton();
    void UnhideButton();
    void OnButtonClicked();

    const std::string& SavePrefsKey() const { return _savePrefsKey; }
    int ScrewIndex() const { return _screwIndex; }
    bool IsDrilling() const { return _isDrilling; }
    bool IsActive() const { return _isActive; }
    bool IsRunning() const { return running_; }
    const engine::Button* Button() const { return _button; }
    const std::vector<engine::Node*>& Screws() const { return _screws; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    engine::Routine Mechanic();
    // One frame of drilling; true when the screw is in.
    bool Drill(engine::Node& screw);
    void StopParticles();
    void Finish();

    bool _isNeedTutorial = false;
    int _reward = 50;
    float _drillingSpeed = 0.1f;
    std::vector<engine::Node*> _screws;
    engine::Node* _drill = nullptr;
    engine::Button* _button = nullptr;
    engine::ParticleSystem* _drillingParticle = nullptr;
    engine::ParticleSystem* _heatingParticle = nullptr;
    engine::VirtualCamera* _camera = nullptr;
    int _index = 0;

    std::string _savePrefsKey;
    int _screwIndex = 0;
    bool _isDrilling = false;
    bool _isActive = false;
    bool listening_ = false;
    bool running_ = false;
    engine::Vec3 screwAt_;
};

}  // namespace game
