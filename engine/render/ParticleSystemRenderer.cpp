/*
 * Turns particles into world-space quads for a draw sink. GetBounds and Emit both fetch the
 * sibling particle system through System() on each call, so they must cope with null. Both place a
 * particle the same way: local simulation goes through the renderer's transform, other modes use
 * the stored position as it is. The constructor assigns a shared default material, so there is a
 * texture before anyone sets one.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteShape.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

const std::shared_ptr<Material>& DefaultParticleMaterial() {
    // Built on the first call and then shared by the renderers that keep the default, so a change
    // to it shows on all of them.
    static const std::shared_ptr<Material> material = [] {
        SpriteShape dot;
        dot.name = "Default-Particle";
        dot.kind = SpriteShapeKind::Circle;
        dot.width = dot.height = 32;
        auto created = Material::Create(Shader::SpritesDefault);
        created->SetName("Default-Particle");
        created->SetMainTexture(dot.Rasterise()->GetTexture());
        return created;
    }();
    return material;
}

}  // namespace

ParticleSystemRenderer::ParticleSystemRenderer() {
    SetSharedMaterial(DefaultParticleMaterial());
}

const ParticleSystem* ParticleSystemRenderer::System() const {
    return GetComponent<ParticleSystem>();
}

bool ParticleSystemRenderer::HasGeometry() const {
    const ParticleSystem* system = System();
    return system != nullptr && system->ParticleCount() > 0;
}

Bounds ParticleSystemRenderer::GetBounds() const {
    const ParticleSystem* system = System();
    const Transform& t = GetTransform();
    if (system == nullptr || system->ParticleCount() == 0) {
        return Bounds(t.Position(), Vector3::Zero());
    }
    const bool local = system->Main().simulationSpace == ParticleSystemSimulationSpace::Local;
    // Starts inside out so the first particle replaces both ends; with no particles the box would
    // stay inverted, which is why that case returns above.
    Vector3 min{1e30f, 1e30f, 1e30f};
    Vector3 max{-1e30f, -1e30f, -1e30f};
    for (const Particle& p : system->Particles()) {
        const Vector3 position = local ? t.TransformPoint(p.position) : p.position;
        const float half = system->CurrentSize(p) * 0.5f;
        min = Vector3::Min(min, position - Vector3(half, half, 0));
        max = Vector3::Max(max, position + Vector3(half, half, 0));
    }
    Bounds bounds;
    bounds.SetMinMax(min, max);
    return bounds;
}

void ParticleSystemRenderer::Emit(DrawSink& sink, const Camera& camera) {
    const ParticleSystem* system = System();
    if (system == nullptr) {
        return;
    }
    const Transform& t = GetTransform();
    const bool local = system->Main().simulationSpace == ParticleSystemSimulationSpace::Local;
    // Billboards face the camera: their axes are the camera's right and up.
    const Vector3 right = camera.GetTransform().Right();
    const Vector3 up = camera.GetTransform().Up();
    // A mirrored axis starts at 1 and runs back by 1: flipping x gives x 1 and width -1, so u goes
    // from 1 to 0.
    const Rect uv = {_flip.x > 0.5f ? 1.0f : 0.0f, _flip.y > 0.5f ? 1.0f : 0.0f,
                     _flip.x > 0.5f ? -1.0f : 1.0f, _flip.y > 0.5f ? -1.0f : 1.0f};
    for (const Particle& p : system->Particles()) {
        const Vector3 centre = local ? t.TransformPoint(p.position) : p.position;
        const float half = system->CurrentSize(p) * 0.5f;
        // The minus sign makes positive rotation clockwise on screen: at 90 degrees c is 0 and s
        // is -half, so ax points down and ay points right.
        const float radians = -p.rotation * Mathf::Deg2Rad;
        const float c = std::cos(radians) * half;
        const float s = std::sin(radians) * half;
        const Vector3 ax = right * c + up * s;
        const Vector3 ay = up * c - right * s;
        const Vector3 corners[4] = {centre - ax - ay, centre + ax - ay, centre + ax + ay, centre - ax + ay};
        sink.AddQuad(corners, uv, system->CurrentColor(p));
    }
}

}  // namespace engine
