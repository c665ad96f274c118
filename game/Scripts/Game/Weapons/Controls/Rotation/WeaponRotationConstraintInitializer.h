#pragma once

#include <memory>

#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/Weapons/IWeaponItemInitializable.h"

namespace Game::Weapons::Controls::Rotation {

// Holds an empty anchor object ("WeaponRotationConstraintInitializer_anchor", made when the weapon
// binds it, once) whose world rotation the objects given to InitializeRotationContraint keep through
// their rotation constraint, whatever their parents do. The anchor goes with the initializer.
class WeaponRotationConstraintInitializer final
    : public engine::ComponentT<WeaponRotationConstraintInitializer>,
      public IWeaponItemInitializable {
public:
    static constexpr const char* AnchorName = "WeaponRotationConstraintInitializer_anchor";

    WeaponRotationConstraintInitializer() = default;
    // A copy makes its own anchor.
    WeaponRotationConstraintInitializer(const WeaponRotationConstraintInitializer& other)
        : ComponentT(other), IWeaponItemInitializable(other) {}

    void OnDestroy() override;

    void Initialize(WeaponItem* weaponItem,
                    const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>&
                        config) override;
    // The object needs a RotationConstraint; without one (or before Initialize) nothing changes.
    void InitializeRotationContraint(engine::GameObject* object);

    engine::GameObject* Anchor() const { return anchor.Get(); }

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(anchor);
    }

private:
    engine::Ref<engine::GameObject> anchor;
};

}  // namespace Game::Weapons::Controls::Rotation
