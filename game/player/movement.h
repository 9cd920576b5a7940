#pragma once
// A plain mover: shifts its object by a constant world-space velocity every frame.

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace game {

class Movement final : public engine::Component {
    ENGINE_COMPONENT(Movement)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("movementVector", &Movement::movementVector, engine::Vec3{});
    }

    engine::Vec3 movementVector{};  // world units per second

protected:
    void OnUpdate() override;
};

}  // namespace game
