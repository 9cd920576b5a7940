/*
 * Runs a conveyor fire from its outbreak to the button press: StartFire lights the flames and
 * shows the button, and OnButtonClicked passes the trigger, conveyor and flames to the hose
 * controller. OnEnable and OnDisable keep the shared list that FireMechanicsManager draws from in
 * step with this component. The canvas node's active flag is the only record here that a fire
 * awaits its press, and ForceEnd relies on it.
 */
#include "game/mechanics/fire_mechanic_activator.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/reflect/check_report.h"
#include "engine/reflect/component_registry.h"
#include "engine/render/mesh.h"
#include "engine/scene/node.h"
#include "game/core/bus.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/mechanics/fire_mechanic_canvas.h"
#include "game/mechanics/fire_mechanic_controller.h"
#include "game/mechanics/fire_mechanics_manager.h"
#include "game/production/conveer.h"
#include "game/ui/audio_manager.h"
#include "game/ui/vfx_universal.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FireMechanicActivator)

void FireMechanicActivator::CheckConveer(engine::CheckReport& report) const {
    // An empty reference passes this check and is logged in OnCreate instead; only a named node
    // without a Conveer fails.
    if (_targetConveerNode && !_targetConveerNode->GetComponent<Conveer>())
        report.Fail("_targetConveer",
                    fmt::format("'{}' has no conveyor", _targetConveerNode->Path()));
}

void FireMechanicActivator::OnCreate() {
    _targetConveer = _targetConveerNode ? _targetConveerNode->GetComponent<Conveer>() : nullptr;
    if (!_targetConveer)
        engine::log::Error("FireMechanicActivator '{}': no _targetConveer; nothing here can burn",
                           GetNode().Path());
}

void FireMechanicActivator::OnEnable() {
    // The level is tested only at this moment, so a level change while the component stays enabled
    // has no effect until the next enable. The conveyor test matters too, since StartFire uses the
    // pointer unchecked.
    if (_targetConveer && BurnsNow()) FireMechanicsManager::AddToList(this);
    Bus().AddListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this, &FireMechanicActivator::ForceEnd);
}

bool FireMechanicActivator::BurnsNow() const {
    return DataController::Level() >= _fromLevel;
}

void FireMechanicActivator::OnDisable() {
    // Done without testing whether it was ever listed; removing an absent activator changes
    // nothing.
    FireMechanicsManager::RemoveFromList(this);
    Bus().RemoveListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this,
                         &FireMechanicActivator::ForceEnd);
}

engine::Vec3 FireMechanicActivator::RandomPointInBounds(const engine::Bounds& bounds,
                                                        bool leftSide) {
    engine::Random& random = engine::Random::Global();
    const engine::Vec3 min = bounds.min;
    const engine::Vec3 max = bounds.max;
    // For x from 0 to 4 and z from 0 to 2, x is longer and is cut at 2: the left half draws x from
    // 0 to 2, the right from 2 to 4, and z spans its full range in both.
    if (std::abs(max.x - min.x) > std::abs(max.z - min.z)) {
        const float mid = (min.x + max.x) * 0.5f;
        const float x = leftSide ? random.Range(min.x, mid) : random.Range(mid, max.x);
        return {x, max.y, random.Range(min.z, max.z)};
    }
    const float x = random.Range(min.x, max.x);
    const float mid = (min.z + max.z) * 0.5f;
    const float z = leftSide ? random.Range(min.z, mid) : random.Range(mid, max.z);
    return {x, max.y, z};
}

void FireMechanicActivator::StartFire() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundEnum::Fire);
    SpawnParticles();
    _targetConveer->StartFireMechanic();
    _mechanicCanvas->GetNode().SetActive(true);
    // Added for each fire and taken off again by the press or by ForceEnd, so one press is not
    // answered twice.
    _mechanicCanvas->OnClickAction.Add(this, &FireMechanicActivator::OnButtonClicked);
}

void FireMechanicActivator::SpawnParticles() {
    const engine::Bounds bounds = _trigger->WorldBounds();
    const VisualEffectEnum kinds[2] = {VisualEffectEnum::Fire, VisualEffectEnum::Fire2};
    for (int side = 0; side < 2; ++side) {
        VisualEffect& flame = VFXUniversal::Effect(kinds[side]);
        flame.SetPosition(RandomPointInBounds(bounds, side == 0))
            .SetScale(engine::Vec3::One())
            .Play();
        flames_[side] = &flame;
    }
}

void FireMechanicActivator::OnButtonClicked() {
    _mechanicCanvas->OnClickAction.Remove(this, &FireMechanicActivator::OnButtonClicked);
    _mechanicController->StartMechanic(_trigger, _targetConveer, {flames_[0], flames_[1]});
}

bool FireMechanicActivator::IsWaitingForButton() const {
    return _mechanicCanvas->GetNode().ActiveSelf();
}

void FireMechanicActivator::ForceEnd() {
    // After a press the canvas is hidden and this returns; the hose controller listens to the same
    // message and ends the fire itself.
    if (!IsWaitingForButton()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->StopSound(SoundEnum::Fire);
    _mechanicCanvas->GetNode().SetActive(false);
    _mechanicCanvas->OnClickAction.Remove(this, &FireMechanicActivator::OnButtonClicked);
}

}  // namespace game
