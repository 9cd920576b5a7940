/*
 * Three concrete colliders that add their own dimensions to the Collider base: Reflect lists the
 * fields with their defaults, the setters change them, and the overridden Shape() hands them on as
 * a ColliderShape.
 */
#pragma once
// Box, sphere and capsule colliders. The capsule stands along its node's local y axis.

#include "engine/physics/collider.h"
#include "engine/reflect/fields.h"

namespace engine {

class BoxCollider final : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    template <class F>
    static void Reflect(F& f) {
        // The base class's fields go in first, so they are reflected along with this type's own.
        Collider::Reflect(f);
        f.Add("_size", &BoxCollider::_size, Vec3::One());
    }

    Vec3 Size() const { return _size; }
    void SetSize(Vec3 size);
    ColliderShape Shape() const override;

private:
    // Has no initializer here; its default, Vec3::One(), stands in Reflect.
    Vec3 _size;
};

class SphereCollider final : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    template <class F>
    static void Reflect(F& f) {
        Collider::Reflect(f);
        f.Add("_radius", &SphereCollider::_radius, 0.5f);
    }

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    ColliderShape Shape() const override;

private:
    float _radius;
};

class CapsuleCollider final : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
public:
    template <class F>
    static void Reflect(F& f) {
        Collider::Reflect(f);
        f.Add("_radius", &CapsuleCollider::_radius, 0.5f);
        // With the default radius of 0.5 this leaves a straight part of 2.0 - 2 * 0.5 = 1.0
        // between the caps.
        f.Add("_height", &CapsuleCollider::_height, 2.0f);
    }

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    // The full height, caps included; never less than the diameter.
    float Height() const { return _height; }
    void SetHeight(float height);
    ColliderShape Shape() const override;

private:
    float _radius;
    float _height;
};

}  // namespace engine
