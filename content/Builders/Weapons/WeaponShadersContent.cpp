/*
 * Supplies two weapon shaders, each in two forms meant to draw the same picture: a GLSL fragment
 * program and a C++ function that computes one pixel. Register ties both forms to one name and
 * property list, and the two material makers call it first, so their callers need no set-up. A
 * change to the formula in one form has to be repeated in the other.
 */
#include "content/Builders/Weapons/WeaponShadersContent.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace Content {

namespace {

using namespace engine;

constexpr float Pi = 3.14159265f;

constexpr const char* RadialFillGlsl = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Arc1;
uniform float _Arc2;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, vUv) * vColor * _Color;
    vec2 d = vUv - vec2(0.5);
    float clockwise = degrees(atan(d.x, d.y));
    if (clockwise < 0.0) clockwise += 360.0;
    float counter = clockwise > 0.0 ? 360.0 - clockwise : 0.0;
    if (clockwise > _Arc2 || counter > _Arc1) c.a = 0.0;
    fragColor = c;
}
)";

// The factors 6.2831853 and 0.04 stand for 2 * Pi and WaveStrength, written out because the shader
// text cannot see the C++ constants. Change them together.
constexpr const char* DistortionWaveGlsl = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform sampler2D _GrabTexture;
uniform vec4 _Color;
uniform float _Intensity;
out vec4 fragColor;
void main() {
    float mask = texture(_MainTex, vUv).a * vColor.a * _Color.a;
    vec2 d = vUv - vec2(0.5);
    float r = length(d);
    vec2 dir = r > 0.0001 ? d / r : vec2(0.0);
    vec2 offset = dir * (_Intensity * mask * sin(6.2831853 * r) * 0.04);
    vec2 screen = gl_FragCoord.xy / vec2(textureSize(_GrabTexture, 0));
    fragColor = vec4(texture(_GrabTexture, screen - offset).rgb, mask);
}
)";

Color RadialFillPixel(const ShaderFragment& in) {
    static const int arc1 = Shader::PropertyToID("_Arc1");
    static const int arc2 = Shader::PropertyToID("_Arc2");
    Color c = in.texel * in.vertexColor * in.ColorValue(Material::ColorId());
    const float dx = in.uv.x - 0.5f;
    const float dy = in.uv.y - 0.5f;
    // Passing x before y measures the angle from the top, clockwise. The middle of the right edge
    // has dx 0.5 and dy 0, which gives 90; the left edge gives -90, which becomes 270 below.
    float clockwise = std::atan2(dx, dy) * 180.0f / Pi;
    if (clockwise < 0.0f) {
        clockwise += 360.0f;
    }
    const float counter = clockwise > 0.0f ? 360.0f - clockwise : 0.0f;
    // A pixel must pass both limits to stay. With _Arc2 at 90 and _Arc1 at 360 only the quarter
    // clockwise from the top remains; with both at 360 nothing is cut.
    if (clockwise > in.Float(arc2) || counter > in.Float(arc1)) {
        c.a = 0.0f;
    }
    return c;
}

Color DistortionWavePixel(const ShaderFragment& in) {
    static const int intensity = Shader::PropertyToID("_Intensity");
    const float mask = in.texel.a * in.vertexColor.a * in.ColorValue(Material::ColorId()).a;
    const float dx = in.uv.x - 0.5f;
    const float dy = in.uv.y - 0.5f;
    const float r = std::sqrt(dx * dx + dy * dy);
    // Dividing by r here turns dx and dy into a unit direction, and the threshold avoids a
    // division by zero at the centre. At r = 0.25 the sine is 1, so full intensity and alpha shift
    // the sample by 0.04.
    const float scale = r > 0.0001f ? in.Float(intensity) * mask * std::sin(2.0f * Pi * r) *
                                          WeaponShadersContent::WaveStrength / r
                                    : 0.0f;
    Color grabbed = in.Grab({in.screenUv.x - dx * scale, in.screenUv.y - dy * scale});
    grabbed.a = mask;
    return grabbed;
}

}  // namespace

void WeaponShadersContent::Register() {
    using T = ShaderPropertyType;
    // The check makes repeated calls harmless, which the material makers depend on.
    if (!Shader::Find(RadialFill)) {
        ShaderProgram program;
        program.glslFragment = RadialFillGlsl;
        program.pixel = &RadialFillPixel;
        Shader::Register(
            RadialFill,
            {{"_MainTex", T::Texture}, {"_Color", T::Color}, {"_Arc1", T::Float}, {"_Arc2", T::Float}},
            std::move(program));
    }
    if (!Shader::Find(DistortionWave)) {
        ShaderProgram program;
        program.glslFragment = DistortionWaveGlsl;
        program.pixel = &DistortionWavePixel;
        // Both forms of this shader read the frame behind the sprite, so it has to ask for a grab;
        // the radial fill does not.
        program.grabsFrame = true;
        Shader::Register(DistortionWave,
                         {{"_MainTex", T::Texture}, {"_Color", T::Color}, {"_Intensity", T::Float}},
                         std::move(program));
    }
}

std::shared_ptr<Material> WeaponShadersContent::RadialFillMaterial() {
    Register();
    auto material = Material::Create(RadialFill);
    material->SetFloat("_Arc1", 360.0f);
    material->SetFloat("_Arc2", 360.0f);
    return material;
}

std::shared_ptr<Material> WeaponShadersContent::DistortionWaveMaterial() {
    Register();
    auto material = Material::Create(DistortionWave);
    // Starts with no bending; the owner raises the intensity to show the wave.
    material->SetFloat("_Intensity", 0.0f);
    return material;
}

}  // namespace Content
