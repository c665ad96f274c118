/*
 * Supplies GLSL text for one vertex stage and the fragment stages that link with it; these sample
 * at its vUv output, so that name and type must match on both sides.
 */
#include "engine/render_sdl/GlShaders.h"

namespace engine::gl {

std::string_view GlShaders::Vertex() {
    return R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec4 _MainTex_ST;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";
}

// Only rgb is scaled by _AlphaMultiplier; alpha keeps the plain product.
std::string_view GlShaders::SpriteFragment() {
    return R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _AlphaMultiplier;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, vUv) * vColor * _Color;
    fragColor.rgb *= _AlphaMultiplier;
}
)";
}

// A discarded texel leaves the stencil untouched. The test is <=, so a cutoff of 0 still drops
// fully transparent texels.
std::string_view GlShaders::StencilFragment() {
    return R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform float uAlphaCutoff;
out vec4 fragColor;
void main() {
    vec4 texel = texture(_MainTex, vUv);
    if (texel.a <= uAlphaCutoff) discard;
    fragColor = texel;
}
)";
}

std::string_view GlShaders::BlitFragment() {
    return R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, vUv);
}
)";
}

// Alpha comes from the source texel. With texel red 0.8, _Color red 0.5 and _Intensity 0.25, red
// becomes 0.8 x 0.75 + 0.4 x 0.25 = 0.7.
std::string_view GlShaders::PostTintFragment() {
    return R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Intensity;
out vec4 fragColor;
void main() {
    vec4 texel = texture(_MainTex, vUv);
    vec4 tinted = texel * _Color;
    fragColor = vec4(mix(texel.rgb, tinted.rgb, clamp(_Intensity, 0.0, 1.0)), texel.a);
}
)";
}

}  // namespace engine::gl
