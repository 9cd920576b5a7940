#pragma once
// An arrow at the screen's edge towards a tracked object that is off screen (outside the inner
// viewport box _xMin.._xMax × _yMin.._yMax): it slides along the border of the full-screen canvas
// in the object's direction and turns to face it. An object behind the camera is always off
// screen, its direction flipped (the projection of a point behind the camera is mirrored).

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

// Where the border arrow goes for a viewport point (x, y in 0..1 on screen, y up; z the depth,
// negative behind the camera).
struct BorderPlacement {
    bool visible = false;
    engine::Vec2 direction{};  // the larger component is ±0.5
    engine::Vec2 anchored{};   // on the canvas, from its centre
    float angle = 0;           // degrees counter-clockwise from up

    static BorderPlacement For(engine::Vec3 vp, engine::Vec2 boxMin, engine::Vec2 boxMax,
                               engine::Vec2 canvasSize, engine::Vec2 arrowSize);
};

class ScreenBorderPointer final : public engine::Component {
    ENGINE_COMPONENT(ScreenBorderPointer)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_pointer", &ScreenBorderPointer::_pointer);
        f.Add("_gameCanvasRect", &ScreenBorderPointer::_gameCanvasRect);
        f.Add("_canvas", &ScreenBorderPointer::_canvas);
        f.Add("_xMin", &ScreenBorderPointer::_xMin, 0.0f);
        f.Add("_xMax", &ScreenBorderPointer::_xMax, 1.0f);
        f.Add("_yMin", &ScreenBorderPointer::_yMin, 0.0f);
        f.Add("_yMax", &ScreenBorderPointer::_yMax, 1.0f);
    }

    bool IsActive() const { return _isActive; }
    void StartPointing(engine::Node* target);
    void StopPointing();
    engine::Vec3 ScreenPos() const { return screenPos; }
    engine::Vec2 OnScreenPos() const { return onScreenPos; }
    const engine::UiRect& Arrow() const { return *_pointer; }

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    void ShowArrow(bool show);

    engine::UiRect* _pointer = nullptr;
    engine::UiRect* _gameCanvasRect = nullptr;
    engine::Node* _canvas = nullptr;
    float _xMin = 0, _xMax = 1, _yMin = 0, _yMax = 1;
    engine::Weak<engine::Node> _trackedObject;
    engine::Weak<engine::Camera> _camera;
    engine::Vec3 screenPos{};
    engine::Vec2 onScreenPos{};
    bool _isActive = false;
    bool _isPointerActive = false;
};

}  // namespace game
