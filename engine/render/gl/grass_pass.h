#pragma once
// Draws the registered grass (GrassRegistry): shell grass through compute and one indirect draw
// where the context has OpenGL 4.3, through instanced shells otherwise; instanced mesh sets
// with the standard program, one draw per batch. GPU copies are made on first draw and kept in
// each object's `gpu`; a frame allocates nothing once they exist.

#include <memory>
#include <string>

#include "engine/base/math.h"
#include "engine/platform/window.h"

namespace engine::gl {

class ShaderProgram;

struct GrassFrame {
    Mat4 viewProjection;
    Vec3 cameraPosition;
    Vec3 toLight;
};

class GrassPass {
public:
    // Null with the reason when the shell programs do not build. `allowCompute` false keeps
    // to the shell path even where compute shaders exist.
    static std::unique_ptr<GrassPass> Create(GraphicsApi api, bool allowCompute,
                                             std::string& error);
    ~GrassPass();

    bool UsesCompute() const { return compute_ != nullptr; }
    // Shell grass; leaves its own program bound.
    void DrawShells(const GrassFrame& frame);
    // Instanced sets, with the standard program and its frame uniforms already in use.
    void DrawSets(int& drawCalls, std::size_t& instances);

private:
    struct ShellPrograms;
    struct ComputePrograms;
    GrassPass() = default;

    std::unique_ptr<ShellPrograms> shell_;
    std::unique_ptr<ComputePrograms> compute_;
};

}  // namespace engine::gl
