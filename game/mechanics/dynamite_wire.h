#pragma once
// The wire from a planted stick to the push button, shown once every spot holds a stick. Two
// stretched pieces whose meshes are 2 units long along their local y axis: a vertical one from
// the stick down to the ground and a horizontal one along the ground to below the button. Each
// is scaled to half its span, so its length is the span itself.

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
}

namespace game {

class DynamiteWire final : public engine::Component {
    ENGINE_COMPONENT(DynamiteWire)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_horizontalWire", &DynamiteWire::_horizontalWire);
        f.Add("_verticalWire", &DynamiteWire::_verticalWire);
        f.Add("_wireWidth", &DynamiteWire::_wireWidth, 0.1f);
    }

    // Shows the wire and lays it out between the two objects' world positions.
    void SetUp(const engine::Node& buttonTransform, const engine::Node& dynamiteTransform);
    // The unsigned angle between two vectors in degrees; 0 when either has no length.
    static float AngleBetweenVector3(engine::Vec3 a, engine::Vec3 b);

private:
    engine::Node* _horizontalWire = nullptr;
    engine::Node* _verticalWire = nullptr;
    float _wireWidth = 0.1f;
};

}  // namespace game
