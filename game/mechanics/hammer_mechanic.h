#pragma once
// A construct node finished by hammering nails in. The node's pulsing button starts the task:
// the view moves to the close-up camera, the movement joystick hides, and while the player
// holds a finger anywhere the hammer swings (down to `_targetAngle` in 0.3 s, back in 0.1 s);
// each swing's end is a hit that drives the current nail a step of |z| / `_hitsForNail` deeper,
// so its local z goes -2 step, -1 step, 0 with three hits. After the last nail the node
// completes, "HUMMER_KEY_" + index is saved as 1, five bundles pay `_reward`, the camera and the
// joystick come back. A saved hammer completes its node when shown and takes itself away.
//
// Waiting (button) -> Running (per nail: approaching, ready, swinging while held) -> Done.

#include <string>
#include <vector>

#include "engine/reflect/fields.h"
#include "engine/runtime/routine.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {
class Button;
class Node;
class ParticleSystem;
class VirtualCamera;
}  // namespace engine

namespace game {

class HammerMechanic final : public engine::Component {
    ENGINE_COMPONENT(HammerMechanic)
public:
    static constexpr const char* kSavePrefix = "HUMMER_KEY_";
    static constexpr float kSwingDownSeconds = 0.3f;
    static constexpr float kSwingBackSeconds = 0.1f;
    static constexpr float kPauseEaseSeconds = 0.05f;
    static constexpr float kToNailSeconds = 0.2f;
    static constexpr float kAwaySeconds = 0.3f;

    template <class F>
    static void Reflect(F& f) {
        f.Add("_isNeedPointing", &HammerMechanic::_isNeedPointing, false);
        f.Add("_isNeedTutorial", &HammerMechanic::_isNeedTutorial, false);
        f.Add("_reward", &HammerMechanic::_reward, 50);
        f.Add("_nails", &HammerMechanic::_nails);
        f.Add("_targetAngle", &HammerMechanic::_targetAngle, -30.0f);
        f.Add("_hitsForNail", &HammerMechanic::_hitsForNail, 3);
        f.Add("_finalDelay", &HammerMechanic::_finalDelay, 1.5f);
        f.Add("_switchCameraToMainOnEnd", &HammerMechanic::_switchCameraToMainOnEnd, true);
        f.Add("_delayForDollars", &HammerMechanic::_delayForDollars, 0.0f);
        f.Add("_hammer", &HammerMechanic::_hammer);
        f.Add("_hammerRotate", &HammerMechanic::_hammerRotate);
        f.Add("_button", &HammerMechanic::_button);
        f.Add("_hitParticle", &HammerMechanic::_hitParticle).Optional();
        f.Add("_finishTargetCamera", &HammerMechanic::_finishTargetCamera).Optional();
        f.Add("_camera", &HammerMechanic::_camera);
        f.Add("_index", &HammerMechanic::_index, 0);
    }

    void HideButton();
    void UnhideButton();
    // The start button.
    void OnButtonClicked();

    const std::string& SavePrefsKey() const { return _savePrefsKey; }
    int NailIndex() const { return _nailIndex; }
    bool IsActive() const { return _isActive; }
    bool IsRunning() const { return running_; }
    const engine::Button* Button() const { return _button; }
    const std::vector<engine::Node*>& Nails() const { return _nails; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    engine::Routine Mechanic();
    void OnHit();
    void FinalCor();

    bool _isNeedPointing = false;
    bool _isNeedTutorial = false;
    int _reward = 50;
    std::vector<engine::Node*> _nails;
    float _targetAngle = -30.0f;
    int _hitsForNail = 3;
    float _finalDelay = 1.5f;
    bool _switchCameraToMainOnEnd = true;
    float _delayForDollars = 0.0f;
    engine::Node* _hammer = nullptr;
    engine::Node* _hammerRotate = nullptr;
    engine::Button* _button = nullptr;
    engine::ParticleSystem* _hitParticle = nullptr;
    engine::VirtualCamera* _finishTargetCamera = nullptr;
    engine::VirtualCamera* _camera = nullptr;
    int _index = 0;

    std::string _savePrefsKey;
    int _nailIndex = 0;
    bool _isActive = false;
    bool running_ = false;
    int hits_ = 0;
    float hitStep_ = 0;
    engine::tween::Sequence swing_;
};

}  // namespace game
