/*
 * Runs a nail-hammering task from a button press to its reward. The click handler takes the
 * joystick away, switches the camera and starts a routine that owns one looping swing sequence.
 * The routine turns pointer presses and releases into restarts and pauses of that sequence, while
 * the sequence's callback lands the hits. Both work on the same nail index and hit count: the
 * callback advances them, and the routine polls them to move on to the next nail. When the nails
 * run out, the last step completes the node, saves the flag, pays and gives the view back.
 */
#include "game/mechanics/hammer_mechanic.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/camera/virtual_camera.h"
#include "engine/events/event_bus.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "game/core/bus.h"
#include "game/core/messages_keys.h"
#include "game/levels/camera_switcher.h"
#include "game/mechanics/side_mechanic_steps.h"
#include "game/ui/audio_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(HammerMechanic)

void HammerMechanic::OnEnable() {
    // Built before anything else because the done check here, OnStart and FinalCor all use it;
    // index 2 gives "HUMMER_KEY_2".
    _savePrefsKey = side_mechanic::SaveKey(kSavePrefix, _index);
    const bool done = side_mechanic::IsDone(_savePrefsKey);
    engine::log::Info("HammerMechanic '{}': {} = {}", GetNode().Path(), _savePrefsKey,
                      done ? 1 : 0);
    if (!done)
        CameraSwitcher::Register(_camera);
    else
        side_mechanic::CompleteNode(GetNode(), true);
    Bus().AddListener(MessagesKeys::HIDE_MECHANIC_BUTTONS, this, &HammerMechanic::HideButton);
    Bus().AddListener(MessagesKeys::UNHIDE_MECHANIC_BUTTONS, this, &HammerMechanic::UnhideButton);
}

void HammerMechanic::OnDisable() {
    Bus().RemoveListener(MessagesKeys::HIDE_MECHANIC_BUTTONS, this, &HammerMechanic::HideButton);
    Bus().RemoveListener(MessagesKeys::UNHIDE_MECHANIC_BUTTONS, this,
                         &HammerMechanic::UnhideButton);
    _button->OnClick().Remove(this, &HammerMechanic::OnButtonClicked);
}

void HammerMechanic::OnStart() {
    if (side_mechanic::IsDone(_savePrefsKey)) {
        GetNode().SetActive(false);
        return;
    }
    if (_isNeedPointing) Bus().Broadcast(MessagesKeys::START_POINTING, &_button->GetNode(), false);
    side_mechanic::PulseButton(*_button);
    _button->OnClick().Add(this, &HammerMechanic::OnButtonClicked);
}

void HammerMechanic::HideButton() {
    _button->GetNode().SetActive(false);
}

void HammerMechanic::UnhideButton() {
    _button->GetNode().SetActive(true);
}

void HammerMechanic::OnButtonClicked() {
    // A start is refused while the routine is under way; FinalCor clears the flag.
    if (running_) return;
    running_ = true;
    _button->OnClick().Remove(this, &HammerMechanic::OnButtonClicked);
    if (_isNeedTutorial) Bus().Broadcast(MessagesKeys::START_MECHANIC_TUTORIAL);
    Bus().Broadcast(MessagesKeys::SIDE_MECH_START);
    Bus().Broadcast(MessagesKeys::TOGGLE_JOYSTICK, false);
    if (_isNeedPointing) Bus().Broadcast(MessagesKeys::STOP_POINTING);
    side_mechanic::LogAnalytics(AnalyticsEnum::Mechanic_start);
    // The parent is hidden here, while HideButton and UnhideButton switch just the button's own
    // node.
    if (engine::Node* parent = _button->GetNode().Parent()) parent->SetActive(false);
    CameraSwitcher::SwitchCamera(_camera);
    StartRoutine(Mechanic());
}

engine::Routine HammerMechanic::Mechanic() {
    using engine::tween::Ease;
    engine::Node& pivot = *_hammerRotate;
    // One loop lasts 0.3 + 0.1 = 0.4 s and the hit comes at its very end, after the back swing.
    // Letting go earlier lands no hit, since the next press restarts the loop from the beginning.
    swing_ = engine::tween::NewSequence();
    swing_
        .Append(engine::tween::LocalRotate(pivot, {_targetAngle, 0, 0}, kSwingDownSeconds)
                    .SetEase(Ease::Linear))
        .Append(
            engine::tween::LocalRotate(pivot, {0, 0, 0}, kSwingBackSeconds).SetEase(Ease::Linear))
        .AppendCallback([this] { OnHit(); })
        .SetLoops(-1)
        .SetLink(*this)
        .OnPause([&pivot] {
            // A pause can catch the pivot in mid-swing, so a separate short tween brings it back
            // to zero.
            engine::tween::LocalRotate(pivot, {0, 0, 0}, kPauseEaseSeconds)
                .SetEase(Ease::Linear)
                .SetLink(pivot);
        });
    // Stays paused until the first accepted press; a running loop would land hits before the
    // hammer has reached the nail.
    swing_.Pause();

    const engine::Input& input = engine::Input::Current();
    while (_nailIndex < static_cast<int>(_nails.size())) {
        engine::Node& nail = *_nails[static_cast<std::size_t>(_nailIndex)];
        // Taken from the nail's depth before its first hit: z of -0.6 with three hits gives steps
        // of 0.2. `_hitsForNail` is the divisor, so it must be at least 1.
        hitStep_ = std::abs(nail.LocalPosition().z) / static_cast<float>(_hitsForNail);
        hits_ = 0;
        // Input counts only after the hammer arrives. A finger still down from the previous nail
        // does not resume the swing; it takes a fresh press.
        engine::tween::LocalMove(*_hammer, nail.LocalPosition(), kToNailSeconds)
            .SetLink(*this)
            .OnComplete([this] { _isActive = true; });
        // OnHit raises `hits_` from the swing's callback; this loop just reads input once a frame
        // until the nail is in.
        while (hits_ < _hitsForNail) {
            if (input.PointerPressedThisFrame() && _isActive)
                swing_.Restart();
            else if (input.PointerReleasedThisFrame() && _isActive)
                swing_.Pause();
            co_await engine::NextFrame{};
        }
    }
    // `_nailIndex` is now past the end, so the swing must not live on to call OnHit, which indexes
    // `_nails` with it.
    swing_.Kill();
    FinalCor();
}

void HammerMechanic::OnHit() {
    if (_hitParticle) _hitParticle->Play();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundEnum::Hammer);
    engine::Node& nail = *_nails[static_cast<std::size_t>(_nailIndex)];
    // `hits_` does not count this hit yet, hence the extra 1. Working from the hits left, rather
    // than adding to z, makes the last hit end at 0 without accumulated rounding.
    const float z = -hitStep_ * static_cast<float>(_hitsForNail - hits_ - 1);
    engine::Vec3 hammerAt = _hammer->LocalPosition();
    hammerAt.z = z;
    _hammer->SetLocalPosition(hammerAt);
    engine::Vec3 nailAt = nail.LocalPosition();
    nailAt.z = z;
    nail.SetLocalPosition(nailAt);
    if (++hits_ < _hitsForNail) return;
    // Moves on to the next nail and shuts input off until the routine has brought the hammer
    // there.
    ++_nailIndex;
    _isActive = false;
    swing_.Pause();
}

void HammerMechanic::FinalCor() {
    if (_isNeedTutorial) Bus().Broadcast(MessagesKeys::END_MECHANIC_TUTORIAL);
    if (!_nails.empty()) {
        engine::Node& hammer = *_hammer;
        engine::tween::LocalMove(hammer, _nails.back()->LocalPosition(), kAwaySeconds)
            .SetLink(hammer)
            .OnComplete([&hammer] { hammer.SetActive(false); });
    } else {
        _hammer->SetActive(false);
    }
    side_mechanic::CompleteNode(GetNode(), false);
    side_mechanic::SetDone(_savePrefsKey);

    // Captured now, because a delayed reward must not depend on where the hammer is later.
    const engine::Vec3 from = _hammer->Position();
    if (_delayForDollars <= 0)
        side_mechanic::LaunchReward(GetNode(), from, _reward);
    else
        Invoke(_delayForDollars,
               [this, from] { side_mechanic::LaunchReward(GetNode(), from, _reward); });

    if (_finishTargetCamera) {
        CameraSwitcher::Register(_finishTargetCamera);
        // With a `_finalDelay` of 1.5 this asks for 1.4 s. The callback captures a weak camera and
        // uses the global bus, so it does not touch this component when it runs later.
        CameraSwitcher::SwitchCameraForSeconds(
            _finishTargetCamera, _finalDelay - 0.1f,
            [camera = engine::Weak<engine::VirtualCamera>(_camera)] {
                engine::EventBus::Instance().Broadcast(MessagesKeys::SIDE_MECH_END);
                if (engine::VirtualCamera* shown = camera.Get()) CameraSwitcher::Unregister(shown);
            },
            {}, _switchCameraToMainOnEnd);
        CameraSwitcher::Unregister(_finishTargetCamera);
    } else {
        CameraSwitcher::Unregister(_camera);
        CameraSwitcher::SwitchToMain();
        Bus().Broadcast(MessagesKeys::SIDE_MECH_END);
    }
    Bus().Broadcast(MessagesKeys::TOGGLE_JOYSTICK, true);
    side_mechanic::LogAnalytics(AnalyticsEnum::Mechanic_end);
    running_ = false;
}

}  // namespace game
