/*
 * While pointing, each late update projects the tracked object to a viewport point, lets
 * BorderPlacement::For decide whether it is outside the inner box, and then places and turns the
 * arrow or hides it. StartPointing and StopPointing switch the canvas and the whole run; in
 * between only the arrow goes on and off. The target is held weakly, so its destruction ends the
 * run at the next late update.
 */
#include "game/guidance/screen_border_pointer.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/component_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_rect.h"
#include "game/guidance/screen_anchor.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ScreenBorderPointer)

BorderPlacement BorderPlacement::For(engine::Vec3 vp, engine::Vec2 boxMin, engine::Vec2 boxMax,
                                     engine::Vec2 canvasSize, engine::Vec2 arrowSize) {
    BorderPlacement p;
    const bool behind = vp.z < 0;
    if (!behind && vp.x >= boxMin.x && vp.x <= boxMax.x && vp.y >= boxMin.y && vp.y <= boxMax.y)
        return p;  // on screen: no arrow
    p.visible = true;
    // The centre becomes 0 and the screen edges ±1. A point at (1.5, 0.75) gives (2, 0.5), scaled
    // below to (0.5, 0.125); on a 1000 by 600 canvas with a 100 by 100 arrow that is anchored at
    // (450, 62.5), half an arrow short of the right edge.
    engine::Vec2 d{(vp.x - 0.5f) * 2, (vp.y - 0.5f) * 2};
    const float largest = std::max(std::abs(d.x), std::abs(d.y));
    // Dead behind (or ahead of) the camera's centre there is no direction: point down.
    d = largest > 1e-6f ? d * (1.0f / (2 * largest)) : engine::Vec2{0, 0.5f};
    if (behind) d = d * -1.0f;
    p.direction = d;
    p.anchored = {d.x * (canvasSize.x - arrowSize.x), d.y * (canvasSize.y - arrowSize.y)};
    // The signed angle from up to the direction, counter-clockwise positive.
    p.angle = std::atan2(-d.x, d.y) * 180.0f / 3.14159265f;
    return p;
}

void ScreenBorderPointer::OnCreate() {
    _camera = engine::Camera::Main();
    _pointer->GetNode().SetActive(false);
}

void ScreenBorderPointer::StartPointing(engine::Node* target) {
    if (!target) return;
    _canvas->SetActive(true);
    _isActive = true;
    _trackedObject = target;
    // The arrow shows at once, before it has been placed; the next late update moves it, or hides
    // it if the target is on screen.
    ShowArrow(true);
}

void ScreenBorderPointer::StopPointing() {
    _canvas->SetActive(false);
    _isActive = false;
    _trackedObject = nullptr;
    ShowArrow(false);
}

void ScreenBorderPointer::ShowArrow(bool show) {
    // Skips only when both the flag and the node agree with the request, so a node switched from
    // elsewhere is put right.
    if (show == _isPointerActive && show == _pointer->GetNode().ActiveSelf()) return;
    _isPointerActive = show;
    _pointer->GetNode().SetActive(show);
}

void ScreenBorderPointer::OnLateUpdate() {
    if (!_isActive) return;
    const engine::Node* tracked = _trackedObject.Get();
    if (!tracked) {
        StopPointing();
        return;
    }
    if (!_camera || !_camera->IsActiveAndEnabled()) _camera = engine::Camera::Main();
    const engine::Camera* camera = _camera.Get();
    if (!camera) return;
    const engine::Vec3 px = ScreenPointOf(*camera, tracked->Position());
    const engine::Vec2 screen = engine::Screen::Size();
    // Pixels count y downwards and the viewport upwards, hence the flip. The depth is passed on
    // unscaled because For needs its sign.
    screenPos = {px.x / screen.x, 1.0f - px.y / screen.y, px.z};
    // The canvas as laid out on this screen: a stretched rectangle's size delta says nothing
    // of its size, and the screen's shape decides it.
    const engine::Vec2 canvas =
        UnitSizeOf(_gameCanvasRect->GetNode()).value_or(_gameCanvasRect->SizeDelta());
    const BorderPlacement p = BorderPlacement::For(screenPos, {_xMin, _yMin}, {_xMax, _yMax},
                                                   canvas, _pointer->SizeDelta());
    ShowArrow(p.visible);
    if (!p.visible) return;
    onScreenPos = p.direction;
    _pointer->SetAnchoredPosition(p.anchored);
    _pointer->GetNode().SetLocalRotation(engine::Quat::AngleAxis(p.angle, {0, 0, 1}));
}

}  // namespace game
