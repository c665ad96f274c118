/*
 * Binding a weapon creates one empty object, and each object handed in afterwards gets its
 * rotation constraint pointed at that anchor, so Initialize has to run first. The weapon and its
 * config are not used for this. OnDestroy removes the anchor.
 */
#include "game/Scripts/Game/Weapons/Controls/Rotation/WeaponRotationConstraintInitializer.h"

#include "engine/scene/RotationConstraint.h"

namespace Game::Weapons::Controls::Rotation {

void WeaponRotationConstraintInitializer::Initialize(
    WeaponItem*, const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>&) {
    // A second binding keeps the anchor it made (a new one would leak the first).
    if (!anchor) {
        anchor = engine::GameObject::Create(AnchorName);
    }
}

void WeaponRotationConstraintInitializer::InitializeRotationContraint(engine::GameObject* object) {
    auto* constraint = object != nullptr ? object->GetComponent<engine::RotationConstraint>() : nullptr;
    if (constraint == nullptr || !anchor) {
        return;
    }
    engine::ConstraintSource source;
    source.sourceTransform = &anchor->GetTransform();
    source.weight = 1.0f;
    // The source goes in before activation, so the constraint is not switched on here without an
    // anchor to follow.
    constraint->SetSources({source});
    constraint->SetConstraintActive(true);
}

void WeaponRotationConstraintInitializer::OnDestroy() {
    if (anchor) {
        engine::Object::Destroy(anchor.Get());
        // Clearing the reference makes a repeated OnDestroy do nothing.
        anchor = nullptr;
    }
}

}  // namespace Game::Weapons::Controls::Rotation
