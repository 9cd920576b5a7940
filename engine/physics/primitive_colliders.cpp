/*
 * Each setter stores a changed dimension and then calls ShapeChanged, skipping the call when the
 * value is equal, while Shape() builds a fresh ColliderShape from the current fields whenever it
 * is asked.
 */
#include "engine/physics/primitive_colliders.h"

#include <algorithm>

#include "engine/reflect/component_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider)
ENGINE_REGISTER_COMPONENT(SphereCollider)
ENGINE_REGISTER_COMPONENT(CapsuleCollider)

void BoxCollider::SetSize(Vec3 size) {
    if (_size == size) return;
    _size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = Center();
    shape.size = _size;
    return shape;
}

void SphereCollider::SetRadius(float radius) {
    if (_radius == radius) return;
    _radius = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = Center();
    shape.radius = _radius;
    return shape;
}

void CapsuleCollider::SetRadius(float radius) {
    if (_radius == radius) return;
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (_height == height) return;
    _height = height;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = Center();
    shape.radius = _radius;
    // Raised here rather than in the setters, so SetRadius and SetHeight may come in either order.
    // Radius 0.5 with height 0.6 gives max(0.6, 1.0) = 1.0, which leaves no straight part between
    // the caps.
    shape.height = std::max(_height, 2.0f * _radius);
    return shape;
}

}  // namespace engine
