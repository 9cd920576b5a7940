#pragma once
// A collider made of the triangles of the node's MeshRenderer. Level geometry may use the
// triangles as they are; a mesh collider that is a trigger or moves with a dynamic body always
// uses their convex hull (concave moving shapes are not supported), as does `_convex`.

#include "engine/physics/collider.h"
#include "engine/reflect/fields.h"

namespace engine {

class MeshCollider final : public Collider {
    ENGINE_COMPONENT(MeshCollider)
public:
    template <class F>
    static void Reflect(F& f) {
        Collider::Reflect(f);
        f.Add("_convex", &MeshCollider::_convex, false);
    }

    bool Convex() const { return _convex; }
    void SetConvex(bool convex);
    // Call after changing the MeshRenderer's mesh so that the shape follows.
    void MeshChanged() { ShapeChanged(); }
    ColliderShape Shape() const override;

protected:
    void OnCreate() override;

private:
    bool _convex;
};

}  // namespace engine
