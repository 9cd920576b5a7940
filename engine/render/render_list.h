#pragma once
// What one frame draws, gathered from the scenes on the CPU: per-object instance data grouped
// into batches that share a mesh, a texture and a shader, so that objects sharing a look cost
// one instanced draw. Opaque batches come first; transparent objects follow, sorted back to
// front and merged only where neighbours in that order share a look.

#include <cstddef>
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class ParticleSystem;
class Scene;

// The per-object data the shaders read; laid out for a GPU instance buffer.
struct DrawInstance {
    Mat4 model;
    Color color;       // "_BaseColor"
    Vec4 uvTransform;  // "_BaseMap" scale (x, y) and offset (z, w)
    float hideY = 0;   // "_HideY": nothing above this world height is drawn
    float padding[3]{};
};

struct DrawBatch {
    Primitive mesh = Primitive::Box;
    TextureRef texture;  // null: plain colour
    bool lit = true;
    bool castsShadows = false;
    std::size_t first = 0;  // into RenderList::Instances()
    std::size_t count = 0;
};

// Where the frame is seen from: sorting and billboards need it.
struct ViewPoint {
    Vec3 position;
    Quat rotation;
};

class RenderList {
public:
    // A frame: Begin, add what is drawn, Finish; then read the batches.
    void Begin(const ViewPoint& view);
    // Every enabled mesh and sprite renderer of the scenes.
    void AddScenes(std::span<Scene* const> scenes);
    // The live particles of these systems, as unlit camera-facing squares tinting the system's
    // texture ("soft_circle" when it names none).
    void AddParticles(std::span<ParticleSystem* const> systems);
    // A camera-facing quad: world centre, size, roll in degrees (counter-clockwise on screen).
    void AddBillboard(Vec3 center, float size, float rollDegrees, Color color,
                      const TextureRef& texture, bool lit);
    void Finish();

    const std::vector<DrawInstance>& Instances() const { return instances_; }
    const std::vector<DrawBatch>& Opaque() const { return opaque_; }
    const std::vector<DrawBatch>& Transparent() const { return transparent_; }

private:
    struct Item {
        Primitive mesh;
        TextureRef texture;
        bool lit;
        bool castsShadows;
        bool transparent;
        float depth;  // along the view direction, for sorting
        DrawInstance instance;
    };
    void Add(Primitive mesh, const Material& material, const Mat4& model, bool castsShadows,
             bool forceTransparent);
    static void AppendBatches(std::vector<Item>& items, std::vector<DrawInstance>& instances,
                              std::vector<DrawBatch>& batches);

    ViewPoint view_;
    std::vector<Item> opaqueItems_;
    std::vector<Item> transparentItems_;
    std::vector<DrawInstance> instances_;
    std::vector<DrawBatch> opaque_;
    std::vector<DrawBatch> transparent_;
};

}  // namespace engine
