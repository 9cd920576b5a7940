#pragma once
// A perspective camera. The main camera is the enabled camera tagged "MainCamera", or else the
// first enabled camera. The virtual-camera rig moves the main camera's node.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {

// The size of the screen in pixels; headless runs keep a nominal 1280 × 720 so that layout and
// projection behave the same with or without a window.
struct Screen {
    static int Width();
    static int Height();
    static Vec2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    static void SetSize(int width, int height);
};

class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_fieldOfView", &Camera::_fieldOfView, 50.0f);
        f.Add("_near", &Camera::_near, 0.3f);
        f.Add("_far", &Camera::_far, 500.0f);
        f.Add("_clearColor", &Camera::_clearColor, Color::FromRgba8(150, 205, 240));
    }

    static Camera* Main();

    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float Near() const { return _near; }
    float Far() const { return _far; }
    Color ClearColor() const { return _clearColor; }

    Mat4 View() const;
    Mat4 Projection(float aspect) const;
    Mat4 ViewProjection(Vec2 screenSize) const;
    // Pixels from the top-left corner; z is the distance in front of the camera (negative: behind).
    Vec3 WorldToScreenPoint(Vec3 world, Vec2 screenSize = Screen::Size()) const;
    // A ray from the camera through a screen pixel: origin and unit direction.
    void ScreenPointToRay(Vec2 pixel, Vec3& origin, Vec3& direction,
                          Vec2 screenSize = Screen::Size()) const;

private:
    float _fieldOfView;
    float _near;
    float _far;
    Color _clearColor;
};

}  // namespace engine
