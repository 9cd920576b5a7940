/*
 * Compiles GLSL text into linked programs and wraps each handle in an object that deletes it. The
 * builders choose a version prologue, Compile puts it in front of the source, and Link joins the
 * stages. A failure at any step frees what was made so far, fills error and comes back as 0, which
 * the builders turn into null. A GL context must be current for all of it, destruction included.
 */
#include "engine/render/gl/shader_program.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine::gl {
namespace {

constexpr std::string_view kGlsl430 = "#version 430 core\n";

// The version must be the first line of a shader, which is why sources are written without one.
// Any api other than OpenGL33 gets the ES text, where fragment shaders have no default float
// precision and would not compile without these lines.
std::string Prologue(GraphicsApi api, GLenum stage) {
    if (api == GraphicsApi::OpenGL33) return "#version 330 core\n";
    std::string p = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    // In ES, sampler2DShadow has no default precision and sampler2D defaults to low, which could
    // lose detail in the values read.
    if (stage == GL_FRAGMENT_SHADER)
        p += "precision highp sampler2D;\nprecision highp sampler2DShadow;\n";
    return p;
}

// Shaders and programs keep their logs behind different GL calls, hence the flag.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero and is 0 when there is no log; the one zeroed
    // byte then yields an empty string.
    std::vector<char> log(static_cast<std::size_t>(std::max(1, length)), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

// Returns 0 on failure with the bare log in error; callers add the program's name and the stage.
GLuint Compile(std::string_view prologue, GLenum stage, std::string_view source,
               std::string& error) {
    const char* parts[] = {prologue.data(), source.data()};
    // Explicit lengths are needed because a string_view need not end in a zero.
    const GLint lengths[] = {static_cast<GLint>(prologue.size()),
                             static_cast<GLint>(source.size())};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Takes ownership of the shaders, whether or not the link succeeds.
GLuint Link(std::initializer_list<GLuint> shaders, std::string_view name, std::string& error) {
    const GLuint program = glCreateProgram();
    for (GLuint shader : shaders) glAttachShader(program, shader);
    glLinkProgram(program);
    // Deleting an attached shader merely marks it; it goes away with the program, so nothing has
    // to be detached or tracked later.
    for (GLuint shader : shaders) glDeleteShader(shader);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "shader '" + std::string(name) + "' does not link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Collects the compile log separately, so error is written once, with the name and stage in front.
GLuint BuildStages(std::string_view vertexPrologue, std::string_view fragmentPrologue,
                   std::string_view name, std::string_view vertexSource,
                   std::string_view fragmentSource, std::string& error) {
    std::string log;
    const GLuint vertex = Compile(vertexPrologue, GL_VERTEX_SHADER, vertexSource, log);
    if (!vertex) {
        error = "shader '" + std::string(name) + "', vertex stage: " + log;
        return 0;
    }
    const GLuint fragment = Compile(fragmentPrologue, GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!fragment) {
        // The vertex shader has not reached Link yet, so it must be freed here.
        glDeleteShader(vertex);
        error = "shader '" + std::string(name) + "', fragment stage: " + log;
        return 0;
    }
    return Link({vertex, fragment}, name, error);
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(GraphicsApi api, std::string_view name,
                                                    std::string_view vertexSource,
                                                    std::string_view fragmentSource,
                                                    std::string& error) {
    // The temporary prologue strings live until this full statement ends, so the views passed to
    // BuildStages stay valid throughout the call.
    const GLuint program =
        BuildStages(Prologue(api, GL_VERTEX_SHADER), Prologue(api, GL_FRAGMENT_SHADER), name,
                    vertexSource, fragmentSource, error);
    if (!program) return nullptr;
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

// Takes no api, since the version is fixed; the context must support GLSL 4.30 or the compile
// fails with a log.
std::unique_ptr<ShaderProgram> ShaderProgram::Build430(std::string_view name,
                                                       std::string_view vertexSource,
                                                       std::string_view fragmentSource,
                                                       std::string& error) {
    const GLuint program =
        BuildStages(kGlsl430, kGlsl430, name, vertexSource, fragmentSource, error);
    if (!program) return nullptr;
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

// A compute shader is linked alone, as it cannot share a program with the drawing stages.
std::unique_ptr<ShaderProgram> ShaderProgram::BuildCompute(std::string_view name,
                                                           std::string_view source,
                                                           std::string& error) {
    std::string log;
    const GLuint shader = Compile(kGlsl430, GL_COMPUTE_SHADER, source, log);
    if (!shader) {
        error = "shader '" + std::string(name) + "', compute stage: " + log;
        return nullptr;
    }
    const GLuint program = Link({shader}, name, error);
    if (!program) return nullptr;
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

// Deleting a program still in use is deferred by GL until another one replaces it.
ShaderProgram::~ShaderProgram() {
    glDeleteProgram(handle_);
}

void ShaderProgram::Use() const {
    glUseProgram(handle_);
}

// Gives -1 for a name that is missing or that the linker dropped as unused; glUniform calls ignore
// that location silently, so a misspelt name shows no error.
int ShaderProgram::Location(const char* uniform) const {
    return glGetUniformLocation(handle_, uniform);
}

}  // namespace engine::gl
