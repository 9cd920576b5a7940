/*
 * Keeps a bobbing hand over a target, which is either a world object or a screen widget.
 * StartPoint picks the mode and stores the target weakly; every late update then advances the bob
 * and calls Place, which finds the target's pixel and decides whether the hand is seen. At most
 * one of the two mode flags is set, and both are clear when idle.
 */
#include "game/guidance/pointer_canvas.h"

#include <cmath>

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_rect.h"
#include "game/core/messages_keys.h"
#include "game/guidance/screen_anchor.h"
#include "game/guidance/screen_border_pointer.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PointerCanvas)

void PointerCanvas::OnCreate() {
    _camera = engine::Camera::Main();
    _pointer->GetNode().SetActive(false);
    auto& bus = engine::EventBus::Instance();
    bus.AddListener(MessagesKeys::START_POINTING, this, &PointerCanvas::StartPoint);
    bus.AddListener(MessagesKeys::STOP_POINTING, this, &PointerCanvas::StopPointing);
}

void PointerCanvas::OnDestroy() {
    auto& bus = engine::EventBus::Instance();
    bus.RemoveListener(MessagesKeys::START_POINTING, this, &PointerCanvas::StartPoint);
    bus.RemoveListener(MessagesKeys::STOP_POINTING, this, &PointerCanvas::StopPointing);
}

engine::Vec2 PointerCanvas::BobOffset(float elapsed, float cycleTime) {
    // A cycle of zero or less means no bob, and keeps the divisions below from dividing by zero.
    if (cycleTime <= 0) return {};
    const float half = cycleTime * 0.5f;
    const float t = std::fmod(elapsed, cycleTime);
    // A triangle wave from 0 to 1 and back. With a cycle of 1, an elapsed 1.75 wraps to 0.75,
    // giving 1 - 0.25 / 0.5 = 0.5 and the offset (0.5, -0.5).
    const float out = t < half ? t / half : 1.0f - (t - half) / half;
    return {out, -out};
}

void PointerCanvas::StartPoint(engine::Node* target, bool isUITarget) {
    // A null target is ignored, so any pointing in progress goes on.
    if (!target) return;
    _isPointingScreenPos = isUITarget;
    _isPointing = !isUITarget;
    _target = target;
    // One bob from the start: a new target restarts it instead of adding a second one.
    _bobTime = 0;
    _offset = {};
    _canvas->SetActive(true);
    _pointer->GetNode().SetActive(true);
    // The edge arrow serves world targets only; switching to a widget stops the arrow a former
    // world target may have left.
    if (_borderPointer) {
        if (_isPointing)
            _borderPointer->StartPointing(target);
        else
            _borderPointer->StopPointing();
    }
    Place();
}

void PointerCanvas::StopPointing() {
    // The flags are read before they are cleared below, so stopping while idle does not touch the
    // edge arrow.
    if (_borderPointer && (_isPointing || _isPointingScreenPos)) _borderPointer->StopPointing();
    _target = nullptr;
    _pointer->GetNode().SetActive(false);
    _isPointing = false;
    _isPointingScreenPos = false;
    _offset = {};
    _bobTime = 0;
}

const engine::Camera* PointerCanvas::MainCamera() {
    const engine::Camera* camera = _camera.Get();
    // The cached camera is looked up again once it is destroyed or disabled; the result can still
    // be null.
    if (!camera || !camera->IsActiveAndEnabled()) {
        _camera = engine::Camera::Main();
        camera = _camera.Get();
    }
    return camera;
}

void PointerCanvas::Place() {
    const engine::Node* target = _target.Get();
    if (!target) return;
    const engine::Vec2 shift = _offset * _offsetDistance;
    bool seen = true;
    if (_isPointing) {
        // A widget of a world-space canvas (a buy button) is pointed at where it is drawn: its
        // node stands where the canvas does.
        const std::optional<engine::Vec2> drawn =
            engine::RootCanvasOf(*target) ? CentrePixelOf(*target) : std::nullopt;
        const engine::Camera* camera = MainCamera();
        // The third component works as a visibility mark: 1 for a widget already located in
        // pixels, the projected depth for a plain object, and -1 when there is no camera, which
        // hides the hand.
        const engine::Vec3 at =
            drawn ? engine::Vec3{drawn->x, drawn->y, 1}
                  : (camera ? ScreenPointOf(*camera, target->Position()) : engine::Vec3{0, 0, -1});
        seen = at.z > 0 && AnchorAtPixel(*_pointer, {at.x, at.y}, shift);
    } else {
        // The middle of the widget: its pivot may lie on an edge, where a tap would miss.
        const std::optional<engine::Vec2> at = CentrePixelOf(*target);
        seen = at && AnchorAtPixel(*_pointer, *at, shift);
    }
    // Hiding does not end the pointing: the target is kept, so the hand returns once it can be
    // placed again.
    if (seen != _pointer->GetNode().ActiveSelf()) _pointer->GetNode().SetActive(seen);
}

void PointerCanvas::OnLateUpdate() {
    if (!_isPointing && !_isPointingScreenPos) return;
    if (!_target) {  // the target is gone
        StopPointing();
        return;
    }
    _bobTime += engine::Time::DeltaTime();
    _offset = BobOffset(_bobTime, _cycleTime);
    Place();
}

}  // namespace game
