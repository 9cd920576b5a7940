/*
 * Turns a collider's shape and its node's scale into Bullet shapes, and refits built boxes and
 * spheres when the scale changes. BuildShape and ResizeShape share the same size helpers, so a
 * refitted shape gets the dimensions a fresh one would. shape.center is not applied here. When
 * ResizeShape returns false it has left the holder untouched.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_world.h"

namespace engine::physics_detail {
namespace {

constexpr float kMinExtent = 1e-3f;
constexpr float kDefaultMargin = 0.04f;

Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

Vec3 BoxHalfExtents(const ColliderShape& shape, Vec3 scale) {
    // Size and scale may be negative (a mirrored node); extents must not be.
    const Vec3 h = Abs(Scale(shape.size, Abs(scale))) * 0.5f;
    return {std::max(h.x, kMinExtent), std::max(h.y, kMinExtent), std::max(h.z, kMinExtent)};
}

// Bullet keeps the margin inside the box; thin boxes need a thinner margin.
float BoxMargin(Vec3 h) {
    // Half extents of 0.5, 0.5 and 0.02 give min(0.04, 0.25, 0.25, 0.01) = 0.01.
    return std::min({kDefaultMargin, h.x * 0.5f, h.y * 0.5f, h.z * 0.5f});
}

std::unique_ptr<btCollisionShape> MakeBox(Vec3 h) {
    auto box = std::make_unique<btBoxShape>(ToBullet(h));
    box->setMargin(BoxMargin(h));
    return box;
}

float SphereRadius(const ColliderShape& shape, Vec3 scale) {
    const Vec3 s = Abs(scale);
    // A Bullet sphere can't become an ellipsoid, so the largest axis wins: radius 0.5 at scale (1,
    // -3, 2) gives 1.5.
    return std::max(shape.radius * std::max({s.x, s.y, s.z}), kMinExtent);
}

ShapeHolder MakeMesh(const Mesh& mesh, Vec3 scale, bool convex) {
    ShapeHolder holder;
    if (convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        // False puts off the bounds update, which would otherwise run for every point;
        // recalcLocalAabb then does it once.
        for (Vec3 p : mesh.positions) hull->addPoint(ToBullet(Scale(p, scale)), false);
        hull->recalcLocalAabb();
        holder.shape = std::move(hull);
        return holder;
    }
    holder.triangles = std::make_unique<btTriangleMesh>();
    // Adding 2 to i, not subtracting it from the unsigned size, avoids wrapping on short lists.
    // Seven indices give two triangles; the last is ignored.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        holder.triangles->addTriangle(ToBullet(Scale(mesh.positions[mesh.indices[i]], scale)),
                                      ToBullet(Scale(mesh.positions[mesh.indices[i + 1]], scale)),
                                      ToBullet(Scale(mesh.positions[mesh.indices[i + 2]], scale)));
    // The shape keeps a pointer to the triangles, so the holder owns both; moving the holder
    // leaves their addresses unchanged.
    holder.shape = std::make_unique<btBvhTriangleMeshShape>(holder.triangles.get(), true);
    return holder;
}

}  // namespace

ShapeHolder BuildShape(const ColliderShape& shape, Vec3 scale, bool convexOnly) {
    const Vec3 s = Abs(scale);
    ShapeHolder holder;
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            holder.shape = MakeBox(BoxHalfExtents(shape, scale));
            break;
        case ColliderShape::Kind::Sphere:
            holder.shape = std::make_unique<btSphereShape>(SphereRadius(shape, scale));
            break;
        case ColliderShape::Kind::Capsule: {
            const float radius = std::max(shape.radius * std::max(s.x, s.z), kMinExtent);
            // btCapsuleShape takes the height without caps: height 2 and radius 0.5 at scale 1
            // give 1. At scale (3, 1, 1) the radius is 1.5, and 2 - 3 clamps to 0, leaving a
            // sphere.
            const float cylinder = std::max(shape.height * s.y - 2.0f * radius, 0.0f);
            holder.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
            break;
        }
        case ColliderShape::Kind::Mesh:
            if (shape.mesh && shape.mesh->indices.size() >= 3 && !shape.mesh->positions.empty())
                holder = MakeMesh(*shape.mesh, scale, convexOnly || shape.convex);
            break;
    }
    return holder;
}

bool ResizeShape(const ColliderShape& shape, Vec3 scale, ShapeHolder& holder) {
    // The casts below rely on shape.kind still being the kind the holder was built for.
    if (!holder.shape) return false;
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            auto& box = static_cast<btBoxShape&>(*holder.shape);
            const Vec3 h = BoxHalfExtents(shape, scale);
            const float margin = BoxMargin(h);
            // The margin first: setting it moves the inner dimensions to keep the outer ones.
            box.setMargin(margin);
            box.setImplicitShapeDimensions(ToBullet(h) - btVector3(margin, margin, margin));
            return true;
        }
        case ColliderShape::Kind::Sphere:
            static_cast<btSphereShape&>(*holder.shape)
                .setUnscaledRadius(SphereRadius(shape, scale));
            return true;
        case ColliderShape::Kind::Capsule:
        case ColliderShape::Kind::Mesh:
            return false;
    }
    return false;
}

}  // namespace engine::physics_detail
