#pragma once

#include <vector>

#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"

namespace engine {

// One source of a constraint: a transform and its share of the result.
struct ConstraintSource {
    Ref<Transform> sourceTransform;
    float weight = 1.0f;

    void ListRefs(RefVisitor& refs) { refs(sourceTransform); }
};

// Keeps its object's world rotation on the weighted blend of its sources' world rotations, whatever
// its parents do. Applied every frame after the late updates (before destruction and drawing) while
// the constraint is active and the component enabled.
class RotationConstraint final : public ComponentT<RotationConstraint> {
public:
    int AddSource(ConstraintSource source);
    void SetSource(int index, ConstraintSource source);
    void RemoveSource(int index);
    ConstraintSource GetSource(int index) const;
    int SourceCount() const noexcept { return static_cast<int>(_sources.size()); }
    void SetSources(std::vector<ConstraintSource> sources) { _sources = std::move(sources); }

    bool ConstraintActive() const noexcept { return _constraintActive; }
    void SetConstraintActive(bool active) { _constraintActive = active; }
    // How far the result pulls from the object's own rotation (0..1).
    float Weight() const noexcept { return _weight; }
    void SetWeight(float weight);

    // Applies the constraint now (also called by the frame for every enabled constraint).
    void Apply();
    // The frame hook that applies every enabled constraint (engine::Engine installs it).
    static void Install();

    void OnEnable() override;
    void OnDisable() override;

protected:
    void ListRefs(RefVisitor& refs) override;

private:
    std::vector<ConstraintSource> _sources;
    float _weight = 1.0f;
    bool _constraintActive = false;
};

}  // namespace engine
