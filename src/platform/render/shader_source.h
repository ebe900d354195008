#pragma once

#include <string>
#include <string_view>

#include "platform/render/shader.h"

namespace engine {

// The GLSL of the built-in shaders: one source for every shader, specialised by a few defines, written in the
// common ground of GLSL 330 core and GLSL ES 300 so that only the first lines (version and precision) differ.
class ShaderSource {
public:
    enum class Stage { Vertex, Fragment };
    enum class Pass { Colour, Shadow };

    // The complete text of one stage of a shader for a desktop (false) or ES (true) context.
    static std::string Build(Stage stage, const Shader& shader, Pass pass, bool gles);
    // The first lines: the version, and on ES the default precisions.
    static std::string_view Prelude(bool gles);
};

}  // namespace engine
