/*
 * Places and turns the guidance arrow each late update and keeps a running count of carried parts
 * from two bus events. A subclass picks the target through SetTarget and CalculateTarget; the
 * arrow moves only while the run is active and there is a sprite, a player and a live target.
 * Pause and Continue switch the run, and _near remembers that closeness has hidden the arrow.
 */
#include "game/guidance/tutorial_base.h"

#include "engine/events/event_bus.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/messages_keys.h"
#include "game/guidance/arrow_follow.h"

namespace game {

void TutorialBase::OnCreate() {
    auto& bus = engine::EventBus::Instance();
    bus.AddListener(MessagesKeys::ON_PART_COLLECTED, this, &TutorialBase::IncCount);
    bus.AddListener(MessagesKeys::ON_PART_OFFLOADED, this, &TutorialBase::DecCount);
}

void TutorialBase::OnDestroy() {
    auto& bus = engine::EventBus::Instance();
    bus.RemoveListener(MessagesKeys::ON_PART_COLLECTED, this, &TutorialBase::IncCount);
    bus.RemoveListener(MessagesKeys::ON_PART_OFFLOADED, this, &TutorialBase::DecCount);
}

void TutorialBase::ShowArrow(bool show) {
    if (_sprite && _sprite->ActiveSelf() != show) _sprite->SetActive(show);
    if (_arrowObject && _arrowObject->ActiveSelf() != show) _arrowObject->SetActive(show);
}

bool TutorialBase::ArrowShown() const {
    return _sprite && _sprite->ActiveInHierarchy();
}

void TutorialBase::PauseTutorial() {
    ShowArrow(false);
    _isActive = false;
}

void TutorialBase::ContinueTutorial() {
    // Clearing _near matches the arrow shown next: if the player is already close, the next late
    // update sees the difference and hides it again.
    _near = false;
    ShowArrow(true);
    _isActive = true;
}

void TutorialBase::EndTutorial() {
    PauseTutorial();
    GetNode().SetActive(false);
    SetEnabled(false);
}

void TutorialBase::DeleteArrow() {
    engine::Scene& scene = GetNode().GetScene();
    if (_sprite) scene.Destroy(*_sprite);
    if (_arrowObject) scene.Destroy(*_arrowObject);
    _sprite = nullptr;  // a later Continue has nothing to show
    _arrowObject = nullptr;
}

void TutorialBase::IncCount(PartType type) {
    int& count = _parts[static_cast<std::size_t>(type)];
    if (count < 0) {
        count = 1;
        return;
    }
    ++count;
    if (_isActive) CalculateTarget();
}

void TutorialBase::DecCount(PartType type) {
    int& count = _parts[static_cast<std::size_t>(type)];
    if (count < 0) {
        // A part given away before its kind has an entry opens the count at 0; the check below
        // then keeps it from going negative.
        count = 0;
        return;
    }
    if (count > 0) --count;
    if (_isActive) CalculateTarget();
}

void TutorialBase::OnLateUpdate() {
    const engine::Node* target = _target.Get();
    if (!_isActive || !_sprite || !_player || !target) return;
    const ArrowFollow follow{_turnSpeed, _deactivateDistance};
    const bool seen = follow.Step(*_sprite, _player->Position(), target->Position());
    // A direct child of the sprite moves with it; any other arrow object has to be given the same
    // place and turn.
    if (_arrowObject && _arrowObject->Parent() != _sprite) {
        _arrowObject->SetPosition(_sprite->Position());
        _arrowObject->SetRotation(_sprite->Rotation());
    }
    // These are equal only when the player has just crossed the distance, so ShowArrow runs once
    // per crossing and not every frame.
    if (seen == _near) {
        _near = !seen;
        ShowArrow(seen);
    }
}

}  // namespace game
