/*
 * Flattens mesh renderers, sprites, particles and billboards into items, then sorts and packs them
 * into one frame's instances and batches. Begin sets the view that depths and billboard rotations
 * are computed from, so it must precede anything added. Every source passes through Add, which
 * files each item as opaque or transparent. Finish moves textures out of the items, so it runs
 * once for each Begin.
 */
#include "engine/render/render_list.h"

#include <algorithm>
#include <functional>

#include "engine/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

bool IsLit(const Material& material) {
    return material.Shader() != material_shaders::kUnlit;
}

}  // namespace

void RenderList::Begin(const ViewPoint& view) {
    view_ = view;
    opaqueItems_.clear();
    transparentItems_.clear();
    instances_.clear();
    opaque_.clear();
    transparent_.clear();
}

void RenderList::Add(Primitive mesh, const Material& material, const Mat4& model, bool castsShadows,
                     bool forceTransparent) {
    Item item;
    item.mesh = mesh;
    item.texture = material.GetTexture(material_props::kBaseMap);
    item.lit = IsLit(material);
    item.transparent = forceTransparent || material.IsTransparent();
    // A transparent item casts no shadow, whatever the caller asked for.
    item.castsShadows = castsShadows && !item.transparent;
    const Vec3 center = model.MultiplyPoint(GetPrimitiveMesh(mesh).bounds.Center());
    // Depth is measured along the view direction, not as straight-line distance: a centre 4 ahead
    // and 3 to the side has depth 4, and one behind the viewer is negative.
    item.depth = Dot(center - view_.position, view_.rotation * Vec3::Forward());
    item.instance.model = model;
    item.instance.color = material.BaseColor();
    const Vec2 scale = material.GetTextureScale(material_props::kBaseMap);
    const Vec2 offset = material.GetTextureOffset(material_props::kBaseMap);
    item.instance.uvTransform = {scale.x, scale.y, offset.x, offset.y};
    item.instance.hideY = material.GetFloat(material_props::kHideY, material_props::kNoHide);
    (item.transparent ? transparentItems_ : opaqueItems_).push_back(std::move(item));
}

void RenderList::AddScenes(std::span<Scene* const> scenes) {
    for (Scene* scene : scenes) {
        scene->ForEachObjectOfType<MeshRenderer>([this](MeshRenderer& renderer) {
            if (!renderer.IsActiveAndEnabled()) return;
            // MaterialCount does not trigger the build that GetMaterial would, so a renderer whose
            // materials are not built yet counts zero and adds nothing.
            const Mat4& model = renderer.GetNode().WorldMatrix();
            // Materials beyond the first draw the mesh again, over it.
            for (std::size_t i = 0; i < renderer.MaterialCount(); ++i)
                Add(renderer.MeshKind(), std::as_const(renderer).GetMaterial(i), model,
                    renderer.CastsShadows(), false);
        });
        scene->ForEachObjectOfType<SpriteRenderer>([this](SpriteRenderer& sprite) {
            if (!sprite.IsActiveAndEnabled()) return;
            const Node& node = sprite.GetNode();
            const Vec3 size{sprite.Size().x, sprite.Size().y, 1};
            // A camera-facing sprite keeps its node's position and scale but takes the view's
            // rotation in place of the node's. Otherwise the sprite's size is applied first, in
            // local space, and the node's full transform after it.
            const Mat4 model =
                sprite.FacesCamera()
                    ? Mat4::TRS(node.Position(), view_.rotation, Scale(node.LossyScale(), size))
                    : node.WorldMatrix() * Mat4::TRS({}, Quat::Identity(), size);
            // Sprites blend: their textures have soft, see-through edges.
            Add(Primitive::Quad, sprite.GetMaterial(), model, false, true);
        });
    }
}

void RenderList::AddParticles(std::span<ParticleSystem* const> systems) {
    for (const ParticleSystem* system : systems) {
        if (system->Particles().empty()) continue;
        // Looked up once per system, so its particles share one texture and can merge into a
        // batch.
        const TextureRef texture =
            FindTexture(system->Texture().empty() ? "soft_circle" : system->Texture());
        for (const Particle& p : system->Particles())
            AddBillboard(p.position, p.size, p.rotation * kRad2Deg, p.color, texture, false);
    }
}

void RenderList::AddBillboard(Vec3 center, float size, float rollDegrees, Color color,
                              const TextureRef& texture, bool lit) {
    Material material;
    material.SetShader(std::string(lit ? material_shaders::kStandard : material_shaders::kUnlit));
    material.SetBaseColor(color);
    if (texture) material.SetTexture(material_props::kBaseMap, texture);
    // The roll turns the quad about its own forward axis before the view rotation is applied; the
    // reverse order would roll it about the world's z axis instead.
    const Quat rotation = view_.rotation * Quat::AngleAxis(rollDegrees, Vec3::Forward());
    Add(Primitive::Quad, material, Mat4::TRS(center, rotation, {size, size, 1}), false, true);
}

// Only neighbours merge: looks A, A, B, A give batches of 2, 1 and 1. Each batch's first is an
// index into the shared instance array, so after three opaque instances the first transparent
// batch starts at 3.
void RenderList::AppendBatches(std::vector<Item>& items, std::vector<DrawInstance>& instances,
                               std::vector<DrawBatch>& batches) {
    for (Item& item : items) {
        DrawBatch* last = batches.empty() ? nullptr : &batches.back();
        if (!last || last->mesh != item.mesh || last->texture != item.texture ||
            last->lit != item.lit || last->castsShadows != item.castsShadows) {
            batches.push_back({item.mesh, std::move(item.texture), item.lit, item.castsShadows,
                               instances.size(), 0});
            // The earlier pointer was null or may dangle after push_back reallocates, so it is
            // taken again.
            last = &batches.back();
        }
        instances.push_back(item.instance);
        ++last->count;
    }
}

void RenderList::Finish() {
    // Compares the same four fields AppendBatches checks, which brings equal looks together; a
    // field added to one must be added to the other. Ordering textures by address is enough, since
    // only the grouping matters.
    const auto looks = [](const Item& a, const Item& b) {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.texture != b.texture)
            return std::less<const Texture*>{}(a.texture.get(), b.texture.get());
        if (a.lit != b.lit) return a.lit < b.lit;
        return a.castsShadows < b.castsShadows;
    };
    std::stable_sort(opaqueItems_.begin(), opaqueItems_.end(), looks);
    // Stability matters for equal depths: several transparent materials on one mesh share a depth
    // and must stay in the order they were added.
    std::stable_sort(transparentItems_.begin(), transparentItems_.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
    instances_.reserve(opaqueItems_.size() + transparentItems_.size());
    AppendBatches(opaqueItems_, instances_, opaque_);
    AppendBatches(transparentItems_, instances_, transparent_);
}

}  // namespace engine
