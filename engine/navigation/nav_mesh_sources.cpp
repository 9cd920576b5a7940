/*
 * Walks the node tree and flattens static geometry into one list of world-space triangles plus a
 * list of outlines to cut out. CollectNavMeshSources picks where the walk starts, and Visit goes
 * down from there, handing each child its own copy of the Rules gathered so far. Solid shapes pass
 * through AddMesh and keep a walkable flag per triangle. Obstacle boxes, and the boxes of shapes
 * that are not walkable, pass through AddObstacle as convex footprints with a height range.
 */
#include "engine/navigation/nav_mesh_sources.h"

#include <algorithm>
#include <limits>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_modifier.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// What the nearest modifier above a node says.
struct Rules {
    bool walkable = true;
    bool renderers = false;
    // Once true it stays true for the whole subtree; unlike the two flags above, no modifier
    // resets it.
    bool moving = false;  // under a rigidbody or an agent: not static geometry
};

// The sign tells whether the matrix mirrors: scale (-1, 1, 1) gives -1, while (-1, -1, 1) gives 1,
// since two flips amount to a rotation. Translation plays no part.
float Determinant3(const Mat4& m) {
    return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
           m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
           m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

void AddMesh(const Mesh& mesh, const Mat4& world, bool walkable, NavMeshBuildInput& out) {
    // The mesh's indices count from its own first vertex, so they are shifted past those already
    // gathered: with 8 vertices in the list, index 2 becomes 10.
    const int base = static_cast<int>(out.vertices.size());
    for (Vec3 p : mesh.positions) out.vertices.push_back(world.MultiplyPoint(p));
    // A mirroring transform turns the winding inside out; turn it back.
    const bool mirrored = Determinant3(world) < 0;
    // One or two leftover indices at the end are ignored, which keeps mayWalk at exactly one entry
    // per three indices.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const int a = base + static_cast<int>(mesh.indices[i]);
        const int b = base + static_cast<int>(mesh.indices[i + 1]);
        const int c = base + static_cast<int>(mesh.indices[i + 2]);
        out.triangles.insert(out.triangles.end(), {a, mirrored ? c : b, mirrored ? b : c});
        out.mayWalk.push_back(walkable);
    }
}

// The local box around a collider's shape.
Bounds LocalBox(const ColliderShape& shape) {
    auto around = [&shape](Vec3 size) {
        return Bounds{shape.center - size * 0.5f, shape.center + size * 0.5f};
    };
    const float d = 2.0f * shape.radius;
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            return around(shape.size);
        case ColliderShape::Kind::Sphere:
            return around({d, d, d});
        case ColliderShape::Kind::Capsule:
            return around({d, shape.height, d});
        case ColliderShape::Kind::Mesh:
            if (shape.mesh)
                return {shape.mesh->bounds.min + shape.center,
                        shape.mesh->bounds.max + shape.center};
            // A mesh collider without a mesh gets a box of no size, whose outline AddObstacle then
            // drops.
            return around({});
    }
    return around({});
}

// The primitive mesh standing for a collider's shape, placed by a matrix.
void AddCollider(const Collider& collider, bool walkable, NavMeshBuildInput& out) {
    const ColliderShape shape = collider.Shape();
    const Mat4& world = collider.GetNode().WorldMatrix();
    const Bounds box = LocalBox(shape);
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            // The shape's size serves directly as the scale, and its centre is applied in local
            // space, before the node's own matrix.
            AddMesh(GetPrimitiveMesh(Primitive::Box),
                    world * Mat4::TRS(shape.center, Quat::Identity(), shape.size), walkable, out);
            return;
        case ColliderShape::Kind::Sphere:
            AddMesh(GetPrimitiveMesh(Primitive::Sphere),
                    world * Mat4::TRS(shape.center, Quat::Identity(), box.Size()), walkable, out);
            return;
        case ColliderShape::Kind::Capsule: {
            const Vec3 size = box.Size();
            // Only the height is halved on its way to a scale: radius 0.5 and height 2 give a box
            // of (1, 2, 1) and a scale of (1, 1, 1).
            AddMesh(GetPrimitiveMesh(Primitive::Capsule),
                    world * Mat4::TRS(shape.center, Quat::Identity(), {size.x, size.y / 2, size.z}),
                    walkable, out);
            return;
        }
        case ColliderShape::Kind::Mesh:
            if (shape.mesh)
                AddMesh(*shape.mesh, world * Mat4::TRS(shape.center, Quat::Identity(), Vec3::One()),
                        walkable, out);
            return;
    }
}

// Cuts out the convex outline, in (x, z), of a local box placed by a matrix.
void AddObstacle(const Bounds& local, const Mat4& world, NavMeshBuildInput& out) {
    std::vector<Vec2> points;
    NavMeshBuildInput::Obstacle box;
    box.minY = std::numeric_limits<float>::max();
    box.maxY = std::numeric_limits<float>::lowest();
    // Each bit of i picks min or max on one axis: i = 5 is binary 101, so max x, min y, max z. An
    // upright box folds to four points in (x, z), each present twice; a tilted one can show six
    // corners.
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{(i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                          (i & 4) ? local.max.z : local.min.z};
        const Vec3 p = world.MultiplyPoint(corner);
        points.push_back({p.x, p.z});
        box.minY = std::min(box.minY, p.y);
        box.maxY = std::max(box.maxY, p.y);
    }
    // Monotone chain hull.
    std::sort(points.begin(), points.end(),
              [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vec2> hull;
    // The first pass goes through the sorted points for one side of the outline, the second goes
    // back through them reversed for the other.
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t start = hull.size();
        for (Vec2 p : points) {
            // Anything but a strict left turn drops the middle point, which removes duplicates and
            // points along an edge as well. Counting from `start` keeps the second pass from
            // eating into the first one's side.
            while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0)
                hull.pop_back();
            hull.push_back(p);
        }
        // The last point of each pass is the first of the other, so it is dropped here to appear
        // once.
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    if (hull.size() < 3) return;  // seen from above it covers nothing
    box.footprint = std::move(hull);
    out.obstacles.push_back(std::move(box));
}

// The rules come by value, so what a node changes reaches its children but not its siblings.
void Visit(const Node& node, Rules rules, int layerMask, NavMeshBuildInput& out) {
    // An inactive node takes its whole subtree out, obstacles included.
    if (!node.ActiveInHierarchy()) return;
    if (const auto* modifier = node.GetComponent<NavMeshModifier>();
        modifier && modifier->IsActiveAndEnabled()) {
        // Returns before the children are visited, so a modifier further down cannot bring them
        // back in.
        if (modifier->IgnoreFromBuild()) return;
        // Both flags are replaced, not combined: a modifier with everything off makes its subtree
        // walkable again below one that is not walkable.
        rules.walkable = !modifier->NotWalkable();
        rules.renderers = modifier->IncludeRenderers();
    }
    // The mere presence of either component counts, enabled or not.
    if (node.GetComponent<Rigidbody>() || node.GetComponent<NavMeshAgent>()) rules.moving = true;
    // The range check comes first because shifting a 32-bit value by a negative count or by 32 and
    // more is undefined. A mask of -1 has every bit set and accepts layers 0 to 31.
    const bool onLayer = node.Layer() >= 0 && node.Layer() < 32 &&
                         ((static_cast<unsigned>(layerMask) >> node.Layer()) & 1u) != 0;
    for (const auto& component : node.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        // Tested ahead of the layer and moving checks, so an obstacle cuts the mesh on any layer
        // and even under a rigidbody.
        if (const auto* obstacle = dynamic_cast<const NavMeshObstacle*>(component.get())) {
            const Vec3 half = obstacle->Size() * 0.5f;
            AddObstacle({obstacle->Center() - half, obstacle->Center() + half}, node.WorldMatrix(),
                        out);
        } else if (!onLayer || rules.moving) {
            continue;
        } else if (const auto* collider = dynamic_cast<const Collider*>(component.get())) {
            if (collider->IsTrigger()) continue;
            AddCollider(*collider, rules.walkable, out);
            // Flat things barely above the floor would merge into it: cut their outline out.
            if (!rules.walkable) AddObstacle(LocalBox(collider->Shape()), node.WorldMatrix(), out);
        } else if (const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get())) {
            if (!rules.renderers) continue;
            AddMesh(renderer->GetMesh(), node.WorldMatrix(), rules.walkable, out);
            if (!rules.walkable) AddObstacle(renderer->GetMesh().bounds, node.WorldMatrix(), out);
        }
    }
    // Children are visited even when this node's own layer is masked out, as each node is tested
    // by its own layer.
    for (const auto& child : node.Children()) Visit(*child, rules, layerMask, out);
}

}  // namespace

void CollectNavMeshSources(const NavMeshSurface& surface, NavMeshBuildInput& out) {
    // Starts from an empty input, so nothing from an earlier build carries over.
    out = {};
    const int mask = surface.LayerMask();
    if (surface.CollectChildrenOnly()) {
        // The walk begins with default rules at the surface's own node; modifiers above it are not
        // read.
        Visit(surface.GetNode(), {}, mask, out);
        return;
    }
    for (const auto& root : surface.GetScene().Roots()) Visit(*root, {}, mask, out);
}

}  // namespace engine
