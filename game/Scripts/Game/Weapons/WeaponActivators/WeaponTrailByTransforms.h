#pragma once

#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"

namespace Game::Weapons::WeaponActivators {

// A line through moving transforms: one point per transform, at its world position (its local one
// without useWorldSpace), set when enabled and every frame.
class WeaponTrailByTransforms final : public engine::ComponentT<WeaponTrailByTransforms> {
public:
    void Awake() override;
    void OnEnable() override { SetRendererPositions(); }
    void Update() override { SetRendererPositions(); }

    void SetRendererPositions();

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(lineRenderer);
        for (auto& point : points) {
            refs(point);
        }
    }

    engine::Ref<engine::LineRenderer> lineRenderer;
    std::vector<engine::Ref<engine::Transform>> points;
    bool useWorldSpace = true;
};

}  // namespace Game::Weapons::WeaponActivators
