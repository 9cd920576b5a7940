#pragma once
// The hand on the screen overlay that shows what to press or where to look: it points at a world
// object (projected by the main camera every frame) or at a widget of a screen canvas, and bobs
// diagonally, out to (1, −1) · _offsetDistance and back once per _cycleTime. Driven by
// START_POINTING (target, isUITarget) and STOP_POINTING, and called directly by the tutorial.
// A world target behind the camera hides the hand (its projection would be mirrored), and a
// target that is destroyed ends the pointing. With a `_borderPointer`, a world target that lies
// off screen (where the hand cannot be seen) is shown by the arrow at the screen's edge.

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class Camera;
class Node;
class UiRect;
}  // namespace engine

namespace game {

class ScreenBorderPointer;

class PointerCanvas final : public engine::Component {
    ENGINE_COMPONENT(PointerCanvas)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_offsetDistance", &PointerCanvas::_offsetDistance, 50.0f);
        f.Add("_cycleTime", &PointerCanvas::_cycleTime, 1.0f);
        f.Add("_canvas", &PointerCanvas::_canvas);
        f.Add("_pointer", &PointerCanvas::_pointer);
        f.Add("_borderPointer", &PointerCanvas::_borderPointer).Optional();
    }

    // isUITarget: the target is a widget of a screen canvas; otherwise a world object (buttons
    // on world-space canvases included).
    void StartPoint(engine::Node* target, bool isUITarget);
    void StopPointing();

    bool IsPointing() const { return _isPointing; }
    bool IsPointingScreenPos() const { return _isPointingScreenPos; }
    const engine::Node* Target() const { return _target.Get(); }
    // The hand as drawn; its pivot is the fingertip.
    const engine::UiRect& Hand() const { return *_pointer; }
    engine::Vec2 Offset() const { return _offset; }
    // The bob offset (unit scale) after `elapsed` seconds of a cycle of `cycleTime`.
    static engine::Vec2 BobOffset(float elapsed, float cycleTime);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

private:
    void Place();
    const engine::Camera* MainCamera();

    float _offsetDistance = 50.0f;
    float _cycleTime = 1.0f;
    engine::Node* _canvas = nullptr;
    engine::UiRect* _pointer = nullptr;
    ScreenBorderPointer* _borderPointer = nullptr;
    engine::Weak<engine::Node> _target;
    engine::Weak<engine::Camera> _camera;
    engine::Vec2 _offset{};
    float _bobTime = 0;
    bool _isPointing = false;
    bool _isPointingScreenPos = false;
};

}  // namespace game
