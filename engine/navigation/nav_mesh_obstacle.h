#pragma once
// A box cut out of the navigation mesh when the mesh is built, whether or not anything solid
// stands there (a machine, a pile, a zone bots must keep out of). The box is in the node's
// local space and turns and scales with it; agents keep their radius away from it. Build the
// surface again after obstacles change.

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {

class NavMeshObstacle final : public Component {
    ENGINE_COMPONENT(NavMeshObstacle)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_center", &NavMeshObstacle::_center, Vec3{});
        f.Add("_size", &NavMeshObstacle::_size, Vec3::One());
    }

    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center) { _center = center; }
    Vec3 Size() const { return _size; }
    void SetSize(Vec3 size) { _size = size; }

private:
    Vec3 _center;
    Vec3 _size;
};

}  // namespace engine
