/*
 * Drives one screen pointer through a visibility timer and a follow loop. Show and Enable arm a
 * single shared timer that ends in Hide or Disable, while the two follow methods store a weak
 * target that OnLateUpdate tracks through MoveToTarget. The two meet in StopUpdatePositions, which
 * drops the target and cancels the timer as well.
 */
#include "game/guidance/pointer.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/reflect/component_registry.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/core/list_extention.h"
#include "game/guidance/screen_anchor.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Pointer)

void Pointer::CheckParts(engine::CheckReport& report) const {
    // A part is demanded only when its flag is set. The methods below rely on this: they test the
    // flag and then use the part without a null check.
    const auto need = [&report](bool used, const void* part, std::string_view field) {
        if (used && !part) report.Fail(field, "is in use but not set");
    };
    need(_useTransformComponent, _transform, "_transform");
    need(_useCanvasGroupComponent, _canvasGroup, "_canvasGroup");
    need(_useAnimatorComponent, _animator, "_animator");
    need(_useImageComponent, _image, "_image");
    if (_updateInterval <= 0) report.Fail("_updateInterval", "must be above 0");
}

void Pointer::CancelShowTimer() {
    if (_showTimerRunning) CancelInvoke(_showTimer);
    _showTimerRunning = false;
}

Pointer& Pointer::Show(float delay) {
    if (!_useCanvasGroupComponent) return *this;
    _canvasGroup->SetAlpha(1);
    _canvasGroup->SetInteractable(true);
    _canvasGroup->SetBlocksRaycasts(true);
    // The newest call decides: Show(2) followed by Show(kForever) cancels the pending hide and, as
    // infinity is not finite, arms no new one.
    CancelShowTimer();
    if (std::isfinite(delay)) {
        _showTimer = Invoke(delay, [this] { Hide(); });
        _showTimerRunning = true;
    }
    return *this;
}

void Pointer::Hide() {
    if (!_useCanvasGroupComponent) return;
    StopUpdatePositions();
    _canvasGroup->SetAlpha(0);
    _canvasGroup->SetInteractable(false);
    _canvasGroup->SetBlocksRaycasts(false);
}

Pointer& Pointer::Enable(float delay) {
    if (!_useTransformComponent) return *this;
    _transform->GetNode().SetActive(true);
    // This is the same timer Show uses, so enabling also replaces a pending hide.
    CancelShowTimer();
    if (std::isfinite(delay)) {
        _showTimer = Invoke(delay, [this] { Disable(); });
        _showTimerRunning = true;
    }
    return *this;
}

void Pointer::Disable() {
    if (!_useTransformComponent) return;
    StopUpdatePositions();
    _transform->GetNode().SetActive(false);
}

Pointer& Pointer::StopUpdatePositions() {
    if (!_updatePositions) return *this;
    _followTarget = nullptr;
    _followCamera = nullptr;
    CancelShowTimer();
    return *this;
}

Pointer& Pointer::SetImage(const std::string& sprite, bool setNativeSize) {
    if (!_useImageComponent) return *this;
    _image->SetSprite(sprite);
    // The native size comes from the sprite, so the sprite has to be set first.
    if (setNativeSize) _image->SetNativeSize();
    return *this;
}

Pointer& Pointer::SetPositionAtScreen(const engine::Camera& camera, engine::Vec3 position) {
    if (!_useTransformComponent) return *this;
    const engine::Vec3 at = ScreenPointOf(camera, position);
    AnchorAtPixel(*_transform, {at.x, at.y});
    return *this;
}

Pointer& Pointer::FollowOnCanvas(engine::Node& target, float delay) {
    if (!_updatePositions || !_useTransformComponent) return *this;
    _followTarget = &target;
    _followCamera = nullptr;
    _followByScreen = false;
    _followLeft = delay;
    _followWait = 0;
    // Moves at once, so the pointer does not wait for the next late update at its old place.
    MoveToTarget();
    return *this;
}

Pointer& Pointer::FollowByScreen(engine::Node& target, const engine::Camera& camera, float delay) {
    if (!_updatePositions || !_useTransformComponent) return *this;
    _followTarget = &target;
    // The weak reference takes a non-const camera; MoveToTarget reads it back through a const
    // pointer.
    _followCamera = const_cast<engine::Camera*>(&camera);
    _followByScreen = true;
    _followLeft = delay;
    _followWait = 0;
    MoveToTarget();
    return *this;
}

Pointer& Pointer::SetOffset(engine::Vec3 offset) {
    if (_useOffsetComponent) _offset = offset;
    return *this;
}

Pointer& Pointer::SetText(PointerTextEnum type, std::string_view text) {
    if (!_useTextsComponent) return *this;
    // An unknown key, or a bucket without a text, leaves the texts unchanged.
    if (PointerTextBucket* bucket = ListExtention::Get(_pointerTexts, type);
        bucket && bucket->_text)
        bucket->_text->SetText(std::string(text));
    return *this;
}

Pointer& Pointer::PlayAnimation(std::string_view state) {
    if (_useAnimatorComponent) _animator->Play(state);
    return *this;
}

Pointer& Pointer::SetAnimTrigger(std::string_view trigger) {
    if (_useAnimatorComponent) _animator->SetTrigger(trigger);
    return *this;
}

// When a canvas group is in use its alpha alone decides, even if the node is inactive; the node's
// state counts only without one.
bool Pointer::IsShown() const {
    if (_useCanvasGroupComponent) return _canvasGroup->Alpha() > 0;
    return _useTransformComponent && _transform->GetNode().ActiveInHierarchy();
}

// Only x and y of the offset are used, in both modes. If the target, its pivot pixel or the camera
// cannot be had, the pointer stays where it was.
void Pointer::MoveToTarget() {
    const engine::Node* target = _followTarget.Get();
    if (!target) return;
    const engine::Vec2 offset{_offset.x, _offset.y};
    if (!_followByScreen) {
        const std::optional<engine::Vec2> at = PivotPixelOf(*target);
        if (at) AnchorAtPixel(*_transform, *at, offset);
        return;
    }
    const engine::Camera* camera = _followCamera.Get();
    if (!camera) return;
    const engine::Vec3 at = ScreenPointOf(*camera, target->Position());
    AnchorAtPixel(*_transform, {at.x, at.y}, offset);
}

void Pointer::OnLateUpdate() {
    if (!_followTarget) return;
    const float dt = engine::Time::DeltaTime();
    _followWait -= dt;
    _followLeft -= dt;  // infinity stays infinity
    if (_followLeft < 0) {
        StopUpdatePositions();
        return;
    }
    if (_followWait > 0) return;
    // Adding the interval keeps the overshoot, so the average pace holds. With an interval of 0.05
    // and frames of 0.02, the wait goes from 0 to -0.02, moves and becomes 0.03, then 0.01 without
    // a move, then -0.01, which moves and leaves 0.04.
    _followWait += _updateInterval;
    // A frame longer than the interval would pile up debt; a wait of -0.09 restarts at the full
    // interval instead, dropping the missed moves.
    if (_followWait < 0) _followWait = _updateInterval;
    MoveToTarget();
}

}  // namespace game
