#pragma once

#include <epoxy/gl.h>

#include <string>

#include "platform/render/shader.h"
#include "platform/render/shader_source.h"

namespace engine {

// One linked GL program of a built-in shader and pass, with the places of its uniforms (-1 where the
// variant has none). Needs the GL context current for its whole life.
class GlProgram {
public:
    struct Uniforms {
        GLint viewProjection = -1;
        GLint baseMapST = -1;
        GLint baseColor = -1;
        GLint baseMap = -1;
        GLint lightDirection = -1;
        GLint lightColor = -1;
        GLint ambient = -1;
        GLint shadowMatrix = -1;
        GLint shadowNormalOffset = -1;
        GLint shadowStrength = -1;
        GLint shadowSoft = -1;
        GLint shadowMap = -1;
        GLint dissolve = -1;
        GLint edgeColor = -1;
        GLint noiseScale = -1;
    };

    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the compiler's words in `error`.
    bool Build(const Shader& shader, ShaderSource::Pass pass, bool gles, std::string& error);
    GLuint id() const { return id_; }
    const Uniforms& uniforms() const { return uniforms_; }

private:
    GLuint id_ = 0;
    Uniforms uniforms_;
};

}  // namespace engine
