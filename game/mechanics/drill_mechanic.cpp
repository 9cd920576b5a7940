/*
 * Runs the screw-driving task as one routine that is resumed each frame. OnEnable works out the
 * save key that OnStart and Finish read, so it has to run before both; a drill not yet done then
 * waits for the click that starts Mechanic. That loop polls the pointer and shares two flags with
 * the tweens: _isActive, set once the drill stands beside the screw, and _isDrilling, set once a
 * press has brought it onto the screw. While both hold, Drill advances the two nodes; after the
 * last screw, Finish saves and hands the view back.
 */
#include "game/mechanics/drill_mechanic.h"

#include "engine/base/log.h"
#include "engine/camera/virtual_camera.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "game/core/bus.h"
#include "game/core/messages_keys.h"
#include "game/levels/camera_switcher.h"
#include "game/mechanics/side_mechanic_steps.h"
#include "game/ui/audio_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DrillMechanic)

namespace {
// Drill calls this every frame, so an effect that is already playing is left to run instead of
// being started again.
void PlayIfStopped(engine::ParticleSystem* particle) {
    if (particle && !particle->IsPlaying()) particle->Play();
}
}  // namespace

void DrillMechanic::OnEnable() {
    engine::log::Info("Drill Enable");
    _savePrefsKey = side_mechanic::SaveKey(kSavePrefix, _index);
    const bool done = side_mechanic::IsDone(_savePrefsKey);
    engine::log::Info("Drill Enable --{}", done ? 1 : 0);
    if (done) {
        side_mechanic::CompleteNode(GetNode(), true);
        return;
    }
    listening_ = true;
    Bus().AddListener(MessagesKeys::HIDE_MECHANIC_BUTTONS, this, &DrillMechanic::HideButton);
    Bus().AddListener(MessagesKeys::UNHIDE_MECHANIC_BUTTONS, this, &DrillMechanic::UnhideButton);
}

void DrillMechanic::OnDisable() {
    _button->OnClick().Remove(this, &DrillMechanic::OnButtonClicked);
    // A drill saved as done returned early from OnEnable and never subscribed, so there is nothing
    // on the bus to remove.
    if (!listening_) return;
    listening_ = false;
    Bus().RemoveListener(MessagesKeys::HIDE_MECHANIC_BUTTONS, this, &DrillMechanic::HideButton);
    Bus().RemoveListener(MessagesKeys::UNHIDE_MECHANIC_BUTTONS, this, &DrillMechanic::UnhideButton);
}

// A drill saved as done still completes its node, but offers no button to do it again.
void DrillMechanic::OnStart() {
    if (side_mechanic::IsDone(_savePrefsKey)) {
        _button->GetNode().SetActive(false);
        return;
    }
    side_mechanic::PulseButton(*_button);
    _button->OnClick().Add(this, &DrillMechanic::OnButtonClicked);
}

void DrillMechanic::HideButton() {
    engine::log::Info("Drill HideButton");
    _button->GetNode().SetActive(false);
}

void DrillMechanic::UnhideButton() {
    engine::log::Info("Drill UnhideButton");
    _button->GetNode().SetActive(true);
}

void DrillMechanic::OnButtonClicked() {
    if (running_) return;
    running_ = true;
    _button->OnClick().Remove(this, &DrillMechanic::OnButtonClicked);
    Bus().Broadcast(MessagesKeys::TOGGLE_JOYSTICK, false);
    // The close-up camera is registered only for the length of the task; Finish unregisters it
    // after switching back to the main one.
    CameraSwitcher::Register(_camera);
    side_mechanic::LogAnalytics(AnalyticsEnum::Mechanic_start);
    // Hides the button's parent, which UnhideButton does not touch: an unhide event during the
    // task activates only the button's own node.
    if (engine::Node* parent = _button->GetNode().Parent()) parent->SetActive(false);
    Bus().Broadcast(MessagesKeys::SIDE_MECH_START);
    CameraSwitcher::SwitchCamera(_camera);
    StartRoutine(Mechanic());
}

void DrillMechanic::StopParticles() {
    if (_drillingParticle) _drillingParticle->Stop();
    if (_heatingParticle) _heatingParticle->Stop();
}

engine::Routine DrillMechanic::Mechanic() {
    if (_isNeedTutorial) Bus().Broadcast(MessagesKeys::START_MECHANIC_TUTORIAL);
    const engine::Input& input = engine::Input::Current();
    engine::Node& drill = *_drill;
    while (_screwIndex < static_cast<int>(_screws.size())) {
        engine::Node& screw = *_screws[static_cast<std::size_t>(_screwIndex)];
        // The rest point takes y and z from the screw and only x from kRestX, so the drill lines
        // up with each screw in turn.
        const engine::Vec3 rest{kRestX, screw.LocalPosition().y, screw.LocalPosition().z};
        screwAt_ = screw.LocalPosition();
        engine::tween::LocalMove(drill, rest, kToScrewSeconds).SetLink(drill).OnComplete([this] {
            _isActive = true;
        });
        for (;;) {
            // Leaving here skips the wait below, so the approach to the next screw starts in the
            // same frame.
            if (_isDrilling && _isActive && Drill(screw)) break;
            // Only a new press counts, and only after the approach has ended. A finger still down
            // from the previous screw does nothing until it is lifted and pressed again.
            if (input.PointerPressedThisFrame() && _isActive) {
                // _isActive stays true while the drill backs off after a release, so a press can
                // arrive in the middle of that move; the old tween must go before the new one
                // drives the same node.
                engine::tween::Kill(drill);
                engine::tween::LocalMoveX(drill, screwAt_.x, kPressSeconds)
                    .SetLink(drill)
                    .OnComplete([this] {
                        _isDrilling = true;
                        if (AudioManager* audio = AudioManager::Instance())
                            audio->PlaySound(SoundEnum::Drill);
                    });
            } else if (input.PointerReleasedThisFrame() && _isActive) {
                StopParticles();
                if (AudioManager* audio = AudioManager::Instance())
                    audio->StopSound(SoundEnum::Drill);
                // A tap shorter than kPressSeconds ends while the drill is still on its way in.
                // That move is stopped first and the flag cleared after it, so no drilling follows
                // the release.
                engine::tween::Kill(drill);
                _isDrilling = false;
                // The screw has moved since the approach, so the next press must aim at where it
                // stands now.
                screwAt_ = screw.LocalPosition();
                engine::tween::LocalMoveX(drill, kRestX, kPressSeconds).SetLink(drill);
            }
            co_await engine::NextFrame{};
        }
    }
    Finish();
}

bool DrillMechanic::Drill(engine::Node& screw) {
    PlayIfStopped(_drillingParticle);
    PlayIfStopped(_heatingParticle);
    // Distance depends on time, not on frames: at speed 0.1 a frame of 0.02 s moves drill and
    // screw 0.002 units, while the turn below is 0.1 x 45 = 4.5 degrees whatever the frame's
    // length.
    const float advance = engine::Time::DeltaTime() * _drillingSpeed;
    _drill->SetPosition(_drill->Position() + _drill->Forward() * advance);
    screw.SetPosition(screw.Position() + screw.Forward() * advance);
    // A turn per frame, as the drill's look was tuned: the spin follows the frame rate.
    screw.SetLocalRotation(screw.LocalRotation() *
                           engine::Quat::AngleAxis(_drillingSpeed * kSpinPerSpeed, {0, 0, 1}));
    // The movement is along each node's forward direction in world space, but the end is judged by
    // the drill's local x, so its forward must lead towards smaller local x or the screw never
    // ends.
    if (_drill->LocalPosition().x > 0) return false;
    StopParticles();
    if (AudioManager* audio = AudioManager::Instance()) audio->StopSound(SoundEnum::Drill);
    _isDrilling = false;
    _isActive = false;
    const engine::Vec3 at = screw.LocalPosition();
    // The last step can carry past the end by part of a frame's advance; setting x to 0 leaves
    // every finished screw at the same depth.
    screw.SetLocalPosition({0, at.y, at.z});
    ++_screwIndex;
    return true;
}

void DrillMechanic::Finish() {
    // The gesture hint goes with the task it explains (left on, it would cover the level).
    if (_isNeedTutorial) Bus().Broadcast(MessagesKeys::END_MECHANIC_TUTORIAL);
    side_mechanic::SetDone(_savePrefsKey);
    side_mechanic::CompleteNode(GetNode(), false);
    engine::Node& drill = *_drill;
    // With no screws listed, Mechanic comes straight here and there is no last position to back
    // away to, so the drill is hidden at once.
    if (!_screws.empty()) {
        const engine::Vec3 last = _screws.back()->LocalPosition();
        engine::tween::LocalMove(drill, {kRestX, last.y, last.z}, kPressSeconds)
            .SetLink(drill)
            .OnComplete([&drill] { drill.SetActive(false); });
    } else {
        drill.SetActive(false);
    }
    // The callback may run after this component has gone, so it holds a weak reference and pays
    // nothing if the mechanic no longer exists.
    CameraSwitcher::SwitchToMain([self = engine::Weak<DrillMechanic>(this)] {
        if (DrillMechanic* mechanic = self.Get())
            side_mechanic::LaunchReward(mechanic->GetNode(), mechanic->_drill->Position(),
                                        mechanic->_reward);
    });
    CameraSwitcher::Unregister(_camera);
    Bus().Broadcast(MessagesKeys::SIDE_MECH_END);
    Bus().Broadcast(MessagesKeys::TOGGLE_JOYSTICK, true);
    side_mechanic::LogAnalytics(AnalyticsEnum::Mechanic_end);
    running_ = false;
}

}  // namespace game
