#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem;

// Draws the particles of the ParticleSystem on the same object as camera-facing quads, textured
// by the material's main texture (a soft round dot by default), optionally mirrored per axis.
class ParticleSystemRenderer final : public ComponentT<ParticleSystemRenderer, Renderer> {
public:
    ParticleSystemRenderer();

    // x > 0.5 mirrors the quads horizontally, y > 0.5 vertically (as a 0/1 vector).
    const Vector3& Flip() const noexcept { return _flip; }
    void SetFlip(const Vector3& flip) noexcept { _flip = flip; }

    Bounds GetBounds() const override;
    bool HasGeometry() const override;
    void Emit(DrawSink& sink, const Camera& camera) override;

private:
    const ParticleSystem* System() const;
    Vector3 _flip;
};

}  // namespace engine
