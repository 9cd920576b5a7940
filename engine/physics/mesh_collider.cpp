/*
 * Feeds the triangles of the node's MeshRenderer to the physics world as a ColliderShape, and asks
 * for a new shape when the convex setting really changes.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshCollider)

void MeshCollider::OnCreate() {
    if (!GetNode().GetComponent<MeshRenderer>())
        log::Warn("'{}': MeshCollider needs a MeshRenderer on the same node for its triangles",
                  GetNode().Path());
}

void MeshCollider::SetConvex(bool convex) {
    if (_convex == convex) return;
    _convex = convex;
    ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Mesh;
    shape.center = Center();
    shape.convex = _convex;
    // Borrows the renderer's mesh by address, so the result must not outlive it; without a
    // renderer shape.mesh keeps its default.
    if (const MeshRenderer* renderer = GetNode().GetComponent<MeshRenderer>())
        shape.mesh = &renderer->GetMesh();
    return shape;
}

}  // namespace engine
