/*
 * Assembles the GLSL text of one stage: a prelude, then defines chosen from the shader and the
 * pass, then one of two shared bodies. Both stages must be built with the same shader, pass and
 * context kind, because the LIT define decides which outputs the vertex body declares and which
 * inputs the fragment body expects.
 */
#include "platform/render/shader_source.h"

namespace engine {

namespace {

// The model matrix arrives as four vertex attributes, one column each. Normals go through the
// inverse transpose, which keeps them perpendicular to the surface under uneven scale. The shadow
// lookup point is pushed out along the normal by uShadowNormalOffset world units, which reduces a
// surface's shadowing of itself. vObjectPosition stays in object space, so the dissolve pattern
// sticks to an object as it moves.
constexpr std::string_view kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;

uniform mat4 uViewProjection;
uniform vec4 uBaseMapST;

out vec2 vUv;
out vec4 vColor;
out vec3 vObjectPosition;
#ifdef LIT
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vNormal;
out vec4 vShadowPosition;
#endif

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vUv = aUv * uBaseMapST.xy + uBaseMapST.zw;
    vColor = aColor;
    vObjectPosition = aPosition;
#ifdef LIT
    vec3 n = normalize(transpose(inverse(mat3(model))) * aNormal);
    vNormal = n;
    vShadowPosition = uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
#endif
    gl_Position = uViewProjection * world;
}
)";

// Points outside the shadow map's sides or at its far end count as lit. uShadowSoft is the tap
// radius in texels: 0 takes 1 tap, 1 takes 9. Noise of 0.5 gives 0.5 * 0.98 + 0.01 = 0.5, so that
// point is discarded once uDissolve exceeds 0.5, and the rim colour fades out as the margin grows
// from 0 to 0.05. The discard also runs in the shadow pass, so eaten parts cast no shadow. Testing
// uDissolve > 0 keeps the rim off a whole surface, whose margins can be as low as 0.01.
constexpr std::string_view kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vObjectPosition;

uniform vec4 uBaseColor;
uniform sampler2D uBaseMap;

#ifndef SHADOW_PASS
layout(location = 0) out vec4 fragColor;
#endif

#ifdef LIT
in vec3 vNormal;
in vec4 vShadowPosition;
uniform vec3 uLightDirection;  // toward the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform int uShadowSoft;
uniform sampler2DShadow uShadowMap;

float ShadowVisibility() {
    vec3 p = vShadowPosition.xyz / vShadowPosition.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float sum = 0.0;
    float taps = 0.0;
    for (int x = -uShadowSoft; x <= uShadowSoft; ++x) {
        for (int y = -uShadowSoft; y <= uShadowSoft; ++y) {
            sum += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * texel, p.z));
            taps += 1.0;
        }
    }
    return sum / taps;
}
#endif

#ifdef DISSOLVE
uniform float uDissolve;
uniform vec4 uEdgeColor;
uniform float uNoiseScale;

float Hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

// Smooth value noise in 0..1.
float Noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(i), Hash(i + vec3(1.0, 0.0, 0.0)), f.x),
                   mix(Hash(i + vec3(0.0, 1.0, 0.0)), Hash(i + vec3(1.0, 1.0, 0.0)), f.x), f.y),
               mix(mix(Hash(i + vec3(0.0, 0.0, 1.0)), Hash(i + vec3(1.0, 0.0, 1.0)), f.x),
                   mix(Hash(i + vec3(0.0, 1.0, 1.0)), Hash(i + vec3(1.0, 1.0, 1.0)), f.x), f.y), f.z);
}

// How far this point is from being eaten: below 0 it is gone. Kept inside 0.01 .. 0.99 so that 0 leaves the
// whole surface and 1 leaves nothing.
float DissolveMargin() {
    float n = 0.5 * Noise(vObjectPosition * uNoiseScale) + 0.5 * Noise(vObjectPosition * uNoiseScale * 2.3 + 7.1);
    return clamp(n, 0.0, 1.0) * 0.98 + 0.01 - uDissolve;
}
#endif

void main() {
#ifdef DISSOLVE
    float margin = DissolveMargin();
    if (margin < 0.0) discard;
#endif
#ifndef SHADOW_PASS
    vec4 color = uBaseColor * texture(uBaseMap, vUv) * vColor;
#ifdef LIT
    float facing = max(dot(normalize(vNormal), uLightDirection), 0.0);
    float shadow = facing > 0.0 ? mix(1.0, ShadowVisibility(), uShadowStrength) : 1.0;
    color.rgb *= uAmbient + uLightColor * (facing * shadow);
#endif
#ifdef DISSOLVE
    if (uDissolve > 0.0) color.rgb = mix(color.rgb, uEdgeColor.rgb, 1.0 - smoothstep(0.0, 0.05, margin));
#endif
#ifdef BLEND
    fragColor = color;
#else
    // Opaque: alpha 1 for every colour (alpha at most 1). Taken from the colour's alpha all the same, so that
    // this stage reads the same inputs as the blended one and a driver that builds its triangle set-up code per
    // set of inputs builds it once for both.
    fragColor = vec4(color.rgb, max(color.a, 1.0));
#endif
#endif
}
)";

}  // namespace

// GLSL ES fragment shaders have no default precision for floats or shadow samplers, so it must be
// declared there. The view refers to a string literal and stays valid for the whole run.
std::string_view ShaderSource::Prelude(bool gles) {
    if (gles)
        return "#version 300 es\n"
               "precision highp float;\n"
               "precision highp int;\n"
               "precision highp sampler2D;\n"
               "precision highp sampler2DShadow;\n";
    return "#version 330 core\n";
}

std::string ShaderSource::Build(Stage stage, const Shader& shader, Pass pass, bool gles) {
    // The version line has to come first in the text, and the defines have to precede the body
    // that tests them.
    std::string text(Prelude(gles));
    if (pass == Pass::Shadow) {
        text += "#define SHADOW_PASS\n";
        // Dissolve is the one kind whose shadow text differs, since its fragments can be
        // discarded; the others share one plain depth-only text.
        if (shader.kind == Shader::Kind::Dissolve) text += "#define DISSOLVE\n";
    } else {
        // From the shader table, Dissolve gets LIT and DISSOLVE, Sprites/Default gets BLEND alone,
        // and Unlit gets no define.
        if (shader.lit) text += "#define LIT\n";
        if (shader.kind == Shader::Kind::Dissolve) text += "#define DISSOLVE\n";
        if (shader.transparent) text += "#define BLEND\n";
    }
    text += stage == Stage::Vertex ? kVertex : kFragment;
    return text;
}

}  // namespace engine
