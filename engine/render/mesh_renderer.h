#pragma once
// Draws one primitive mesh with its own material instances: changing this renderer's material
// leaves every other object alone. Disable the component to hide the mesh.

#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/fields.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

// How a material is written in a scene file.
struct MaterialSlot {
    static constexpr std::string_view kRecordName = "Material";
    Color color = Color::White();
    std::string texture;  // a registered texture name, or empty
    Vec2 tiling{1, 1};
    template <class F>
    static void Reflect(F& f) {
        f.Add("color", &MaterialSlot::color, Color::White());
        f.Add("texture", &MaterialSlot::texture);
        f.Add("tiling", &MaterialSlot::tiling, Vec2{1, 1});
    }
};

class MeshRenderer : public Component {
    ENGINE_COMPONENT(MeshRenderer)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_mesh", &MeshRenderer::_mesh, Primitive::Box);
        f.Add("_materials", &MeshRenderer::_materials, std::vector<MaterialSlot>{MaterialSlot{}});
        f.Add("_castShadows", &MeshRenderer::_castShadows, true);
    }

    Primitive MeshKind() const { return _mesh; }
    void SetMeshKind(Primitive p) { _mesh = p; }
    const Mesh& GetMesh() const { return GetPrimitiveMesh(_mesh); }
    bool CastsShadows() const { return _castShadows; }

    std::size_t MaterialCount() const { return materials_.size(); }
    // This renderer's own instance; made from the scene file's slots on creation.
    Material& GetMaterial(std::size_t index = 0);
    const Material& GetMaterial(std::size_t index = 0) const;
    std::vector<Material>& Materials() { return materials_; }

    // World-space bounds of the mesh under this node's transform.
    Bounds WorldBounds() const;

protected:
    void OnCreate() override;

private:
    void BuildMaterials();

    Primitive _mesh;
    std::vector<MaterialSlot> _materials;
    bool _castShadows;
    std::vector<Material> materials_;
};

}  // namespace engine
