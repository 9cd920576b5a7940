#pragma once
// A world-space canvas that always faces the way the main camera looks (a billboard), hung at a
// fixed world height unless told to stay where it was placed.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class Camera;
}

namespace game {

class WSCanvas final : public engine::Component {
    ENGINE_COMPONENT(WSCanvas)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_height", &WSCanvas::_height, 2.0f);
        f.Add("_dontSetHeight", &WSCanvas::_dontSetHeight, false);
    }

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    float _height = 2.0f;
    bool _dontSetHeight = false;
    engine::Weak<engine::Camera> _camera;
};

}  // namespace game
