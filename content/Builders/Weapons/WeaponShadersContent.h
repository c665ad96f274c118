#pragma once

#include <memory>

namespace engine {
class Material;
}

namespace Content {

// The game's own shaders for weapon indicators and effects, each with its GLSL program and the
// per-pixel function of the software device:
// - "Tobble/RadialFill": the sprite cut to two arcs measured from the top, `_Arc1` counter-clockwise
//   and `_Arc2` clockwise (degrees; 360 each shows the whole sprite, 0 hides that side);
// - "Tobble/DistortionWave": bends the frame drawn behind the sprite outwards from its centre, by
//   `_Intensity` (0 leaves it as it was) times the sprite's alpha, strongest halfway to the rim.
class WeaponShadersContent {
public:
    static constexpr const char* RadialFill = "Tobble/RadialFill";
    static constexpr const char* DistortionWave = "Tobble/DistortionWave";
    // Screen share a texel at full intensity and full alpha moves by.
    static constexpr float WaveStrength = 0.04f;

    // Registers both shaders (again only when missing).
    static void Register();
    // A new material of each, with the arcs full.
    static std::shared_ptr<engine::Material> RadialFillMaterial();
    static std::shared_ptr<engine::Material> DistortionWaveMaterial();
};

}  // namespace Content
