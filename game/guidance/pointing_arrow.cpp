/*
 * Keeps a world arrow at the player, turned towards a target, between a start and a stop message.
 * StartPointing stores the target weakly and gives the first rotation; each late update then lets
 * ArrowFollow move and turn the arrow and decide whether it is seen.
 */
#include "game/guidance/pointing_arrow.h"

#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "game/core/messages_keys.h"
#include "game/guidance/arrow_follow.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PointingArrow)

void PointingArrow::OnCreate() {
    if (!_player)
        engine::log::Error("PointingArrow on '{}': no _player to stand at; the arrow stays hidden",
                           GetNode().Name());
    _arrowObject->SetActive(false);
    auto& bus = engine::EventBus::Instance();
    bus.AddListener(MessagesKeys::START_ARROW_POINTING, this, &PointingArrow::StartPointing);
    bus.AddListener(MessagesKeys::STOP_ARROW_POINTING, this, &PointingArrow::StopPointing);
}

void PointingArrow::OnDestroy() {
    auto& bus = engine::EventBus::Instance();
    bus.RemoveListener(MessagesKeys::START_ARROW_POINTING, this, &PointingArrow::StartPointing);
    bus.RemoveListener(MessagesKeys::STOP_ARROW_POINTING, this, &PointingArrow::StopPointing);
}

void PointingArrow::StartPointing(engine::Node* target) {
    // Without a target or player the call changes nothing, so an earlier target stays in place.
    if (!target || !_player) return;
    _isActive = true;
    _target = target;
    _arrowObject->SetActive(true);
    // Turns the whole way at once, so the arrow does not swing round from its former direction;
    // later frames turn it by a fraction.
    _arrowObject->SetRotation(ArrowFollow::HorizontalLook(
        _arrowObject->Position(), target->Position(), _arrowObject->Rotation()));
}

void PointingArrow::StopPointing() {
    _isActive = false;
    _arrowObject->SetActive(false);
    _target = nullptr;
}

void PointingArrow::OnLateUpdate() {
    engine::Node* target = _target.Get();
    if (!_isActive || !_player) return;
    if (!target) {  // the target is gone: nothing left to point at
        StopPointing();
        return;
    }
    const ArrowFollow follow{_turnSpeed, _deactivateDistance};
    // The step runs while the arrow is hidden too, so it reappears at the player.
    const bool seen = follow.Step(*_arrowObject, _player->Position(), target->Position());
    // Being near the target only hides the arrow; _isActive stays set and the arrow returns when
    // the player moves away.
    if (seen != _arrowObject->ActiveSelf()) _arrowObject->SetActive(seen);
}

}  // namespace game
