#pragma once
// A linked GLSL program. Sources are written in the subset shared by GLSL 3.30 core and
// GLSL ES 3.00 and carry no version line: the program adds the one the context needs.

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/window.h"

namespace engine::gl {

class ShaderProgram {
public:
    // Null with the compiler's or linker's log when the sources do not build.
    static std::unique_ptr<ShaderProgram> Build(GraphicsApi api, std::string_view name,
                                                std::string_view vertexSource,
                                                std::string_view fragmentSource,
                                                std::string& error);
    // The same for sources that need GLSL 4.30 (shader storage buffers), built only where the
    // context has OpenGL 4.3.
    static std::unique_ptr<ShaderProgram> Build430(std::string_view name,
                                                   std::string_view vertexSource,
                                                   std::string_view fragmentSource,
                                                   std::string& error);
    // A GLSL 4.30 compute program.
    static std::unique_ptr<ShaderProgram> BuildCompute(std::string_view name,
                                                       std::string_view source, std::string& error);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    // -1 for a uniform the compiler removed or that does not exist.
    int Location(const char* uniform) const;

private:
    explicit ShaderProgram(unsigned handle) : handle_(handle) {}
    unsigned handle_;
};

}  // namespace engine::gl
