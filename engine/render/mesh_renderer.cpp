/*
 * Turns the material slots a scene describes into live Material instances owned by this renderer.
 * Both OnCreate and GetMaterial build them only while the list is empty, so whichever runs first
 * does the work and the other keeps the result.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer)

void MeshRenderer::OnCreate() {
    // Materials asked for before the node first showed (a saved colour painted on a piece
    // still hidden) are kept.
    if (materials_.empty()) BuildMaterials();
}

void MeshRenderer::BuildMaterials() {
    materials_.clear();
    for (const MaterialSlot& slot : _materials) {
        Material m;
        m.SetBaseColor(slot.color);
        if (!slot.texture.empty()) {
            TextureRef texture = FindTexture(slot.texture);
            if (!texture)
                log::Warn("'{}': no texture named '{}'; drawing with the colour only",
                          GetNode().Path(), slot.texture);
            m.SetTexture(material_props::kBaseMap, std::move(texture));
            m.SetTextureScale(material_props::kBaseMap, slot.tiling);
        }
        materials_.push_back(std::move(m));
    }
    // With no slots, one default material is added, so the list is not empty after a build and
    // size() - 1 in GetMaterial cannot wrap around.
    if (materials_.empty()) materials_.emplace_back();
}

Material& MeshRenderer::GetMaterial(std::size_t index) {
    if (materials_.empty()) BuildMaterials();
    // An index past the end gives the last material: with two materials, index 5 gives index 1.
    return materials_[std::min(index, materials_.size() - 1)];
}

const Material& MeshRenderer::GetMaterial(std::size_t index) const {
    // Reading through a const renderer can still build the list, so this call may write
    // materials_.
    return const_cast<MeshRenderer*>(this)->GetMaterial(index);
}

Bounds MeshRenderer::WorldBounds() const {
    return TransformBounds(GetMesh().bounds, GetNode().WorldMatrix());
}

}  // namespace engine
