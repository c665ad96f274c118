/*
 * Turns an object towards the weighted blend of its source transforms, once per frame. OnEnable
 * and OnDisable keep a shared list of handles, and the hook added by Install walks it and calls
 * Apply on each live entry. Apply reads the sources' world rotations and writes the object's own,
 * so a constraint whose source is itself constrained depends on the enabling order.
 */
#include "engine/scene/RotationConstraint.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/scene/FrameHooks.h"
#include "engine/scene/RefVisitor.h"

namespace engine {

namespace {

// Enabled constraints in enabling order; evaluated by one hook after the late updates. Handles, so
// the list is safe to keep across engines: a constraint of an ended engine tests false and is dropped.
std::vector<Ref<RotationConstraint>>& EnabledConstraints() {
    static std::vector<Ref<RotationConstraint>> enabled;
    return enabled;
}

}  // namespace

void RotationConstraint::Install() {
    if (!FrameHooks::InstallOnce("RotationConstraint")) {
        return;
    }
    FrameHooks::Add(
        FramePhase::LateUpdate, FrameHookOrder::LateUpdate::RotationConstraints, "RotationConstraint.Apply",
        [] {
            auto& enabled = EnabledConstraints();
            std::erase_if(enabled, [](const Ref<RotationConstraint>& constraint) { return !constraint; });
            // The size is read again at each step and no iterator is held, so the list may grow
            // while a constraint is applied.
            for (std::size_t i = 0; i < enabled.size(); ++i) {
                if (RotationConstraint* constraint = enabled[i].Get()) {
                    constraint->Apply();
                }
            }
        })
        .Release();
}

namespace {

// Accepts 0 to count - 1: with three sources, both -1 and 3 throw.
void CheckIndex(int index, std::size_t count) {
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        throw ArgumentOutOfRangeException("index");
    }
}

}  // namespace

int RotationConstraint::AddSource(ConstraintSource source) {
    _sources.push_back(std::move(source));
    return static_cast<int>(_sources.size()) - 1;
}

void RotationConstraint::SetSource(int index, ConstraintSource source) {
    CheckIndex(index, _sources.size());
    _sources[static_cast<std::size_t>(index)] = std::move(source);
}

// Later sources move down by one, so indices that AddSource returned for them no longer fit.
void RotationConstraint::RemoveSource(int index) {
    CheckIndex(index, _sources.size());
    _sources.erase(_sources.begin() + index);
}

ConstraintSource RotationConstraint::GetSource(int index) const {
    CheckIndex(index, _sources.size());
    return _sources[static_cast<std::size_t>(index)];
}

void RotationConstraint::SetWeight(float weight) {
    _weight = std::clamp(weight, 0.0f, 1.0f);
}

void RotationConstraint::Apply() {
    if (!_constraintActive || _weight <= 0.0f) {
        return;
    }
    // Running blend: each source pulls by its share of the weight seen so far.
    float total = 0.0f;
    Quaternion blended = Quaternion::Identity();
    for (const ConstraintSource& source : _sources) {
        Transform* transform = source.sourceTransform.Get();
        if (transform == nullptr || source.weight <= 0.0f) {
            continue;
        }
        // Sources weighted 1, 1 and 2 blend by 1/1, 1/2 and 2/4, which leaves them shares of 1/4,
        // 1/4 and 1/2. The first one is taken whole, because 0 + weight equals its weight.
        // Destroyed sources and those without positive weight add nothing to the total.
        total += source.weight;
        blended = total == source.weight
                      ? transform->Rotation()
                      : Quaternion::Slerp(blended, transform->Rotation(), source.weight / total);
    }
    if (total <= 0.0f) {
        return;
    }
    Transform& own = GetTransform();
    // A partial weight starts from the current rotation: at 0.5, a target 90 degrees away leaves
    // 45 after one call and 22.5 after the next, unless something else turns the object in
    // between.
    own.SetRotation(_weight >= 1.0f ? blended : Quaternion::Slerp(own.Rotation(), blended, _weight));
}

void RotationConstraint::OnEnable() {
    EnabledConstraints().emplace_back(this);
}

void RotationConstraint::OnDisable() {
    // Handles compare by cell and generation, so a fresh one made from this matches the stored
    // entry.
    std::erase(EnabledConstraints(), Ref<RotationConstraint>(this));
}

void RotationConstraint::ListRefs(RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    // Lets a copied constraint follow the copied sources when they lie within the same hierarchy.
    refs(_sources);
}

}  // namespace engine
