/*
 * Compiles the two stages of a shader, links them and looks up the uniforms. Build works on local
 * GL objects and replaces the held program after a successful link, so a failed rebuild leaves the
 * earlier program and its uniform places as they were. Each failing path frees what it made and
 * puts the shader's name and the stage in front of the GL's log.
 */
#include "platform/render/gl_program.h"

#include <vector>

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The GL's length counts the closing zero; an empty log still gets one zero character, so the
    // text can be returned as a C string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

// Returns 0 on failure, which is no valid shader name, with the log left in `error` for Build to
// prefix.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const Shader& shader, ShaderSource::Pass pass, bool gles, std::string& error) {
    using Stage = ShaderSource::Stage;
    const std::string where = std::string(shader.name) + (pass == ShaderSource::Pass::Shadow ? " (shadow)" : "");
    const GLuint vs = Compile(GL_VERTEX_SHADER, ShaderSource::Build(Stage::Vertex, shader, pass, gles), error);
    if (!vs) {
        error = where + " vertex stage: " + error;
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, ShaderSource::Build(Stage::Fragment, shader, pass, gles), error);
    if (!fs) {
        glDeleteShader(vs);
        error = where + " fragment stage: " + error;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is just marked for deletion here and goes when the program does, so
    // neither outcome of the link has to free the stages.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = where + " link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    if (id_) glDeleteProgram(id_);
    id_ = program;
    // Places belong to this one link, so they are all asked for again; a name the variant does not
    // use yields -1.
    auto at = [&](const char* name) { return glGetUniformLocation(program, name); };
    uniforms_.viewProjection = at("uViewProjection");
    uniforms_.baseMapST = at("uBaseMapST");
    uniforms_.baseColor = at("uBaseColor");
    uniforms_.baseMap = at("uBaseMap");
    uniforms_.lightDirection = at("uLightDirection");
    uniforms_.lightColor = at("uLightColor");
    uniforms_.ambient = at("uAmbient");
    uniforms_.shadowMatrix = at("uShadowMatrix");
    uniforms_.shadowNormalOffset = at("uShadowNormalOffset");
    uniforms_.shadowStrength = at("uShadowStrength");
    uniforms_.shadowSoft = at("uShadowSoft");
    uniforms_.shadowMap = at("uShadowMap");
    uniforms_.dissolve = at("uDissolve");
    uniforms_.edgeColor = at("uEdgeColor");
    uniforms_.noiseScale = at("uNoiseScale");
    // glUniform1i writes to the program in use, hence the bind. The sampler units stay stored in
    // the program, so drawing code has to put the base map on unit 0 and the shadow map on unit 1.
    // Afterwards no program is bound.
    glUseProgram(program);
    if (uniforms_.baseMap >= 0) glUniform1i(uniforms_.baseMap, 0);
    if (uniforms_.shadowMap >= 0) glUniform1i(uniforms_.shadowMap, 1);
    glUseProgram(0);
    return true;
}

}  // namespace engine
