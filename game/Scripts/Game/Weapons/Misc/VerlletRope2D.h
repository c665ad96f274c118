#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Common/UpdaterSystem/IFixedUpdatable.h"
#include "game/Scripts/Game/Weapons/Misc/VerletPhysSimulation.h"

namespace Game::Weapons::Misc {

// A hanging rope drawn as a line: `pointsAmount` points laid out along `ropeDir`,
// `ropeLength` / `pointsAmount` apart, the first pinned to the object and moved to it on every
// physics step of the Updater registry.
class VerlletRope2D final : public engine::ComponentT<VerlletRope2D>,
                            public ::Common::UpdaterSystem::IFixedUpdatable {
public:
    VerlletRope2D() = default;
    VerlletRope2D(const VerlletRope2D& other)
        : engine::ComponentT<VerlletRope2D>(other),
          ropeDir(other.ropeDir),
          ropeLength(other.ropeLength),
          pointsAmount(other.pointsAmount),
          lineRenderer(other.lineRenderer) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ListRefs(engine::RefVisitor& refs) override {
        Component::ListRefs(refs);
        refs(lineRenderer);
    }

    void SetupRope();
    void SetRendererPoints();
    void CustomFixedUpdate(float stepTime) override;
    const VerletPhysSimulation& Physics() const noexcept { return _physics; }

    engine::Vector2 ropeDir{0.0f, -1.0f};
    float ropeLength = 1.0f;
    int pointsAmount = 4;
    engine::Ref<engine::LineRenderer> lineRenderer;

private:
    VerletPhysSimulation _physics;
    std::vector<engine::Vector3> _pointsForRender;
};

// A line through a set of objects, in their order, moved with them every frame.
class LineFromTransforms final : public engine::ComponentT<LineFromTransforms> {
public:
    LineFromTransforms() = default;
    LineFromTransforms(const LineFromTransforms& other)
        : engine::ComponentT<LineFromTransforms>(other),
          renderer(other.renderer),
          points(other.points),
          useWorldSpace(other.useWorldSpace) {}

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void ListRefs(engine::RefVisitor& refs) override {
        Component::ListRefs(refs);
        refs(renderer);
        refs(points);
    }

    void SetRendererPositions();

    engine::Ref<engine::LineRenderer> renderer;
    std::vector<engine::Ref<engine::Transform>> points;
    bool useWorldSpace = true;

private:
    int _count = 0;  // fixed when created: objects added later are not drawn
};

}  // namespace Game::Weapons::Misc
