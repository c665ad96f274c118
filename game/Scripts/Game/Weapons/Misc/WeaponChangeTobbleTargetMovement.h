#pragma once

#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"

namespace Game::Weapons::Misc {

// Changes the point the character walks towards (the scene bounds' target point) while the weapon
// object lives; destroying it puts back the point it found.
class WeaponChangeTobbleTargetMovement final : public engine::ComponentT<WeaponChangeTobbleTargetMovement> {
public:
    WeaponChangeTobbleTargetMovement() = default;
    // Settings are copied; the remembered point is not.
    WeaponChangeTobbleTargetMovement(const WeaponChangeTobbleTargetMovement& other)
        : ComponentT(other), newTarget(other.newTarget), isOnAwake(other.isOnAwake) {}

    void Awake() override;
    void OnDestroy() override;

    void ChangeTargetPoint() { ChangeTargetPoint(newTarget.Get()); }
    void ChangeTargetPoint(engine::Transform* target);

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(newTarget, prevTarget);
    }

    engine::Ref<engine::Transform> newTarget;
    bool isOnAwake = false;

private:
    engine::Ref<engine::Transform> prevTarget;
    bool saved = false;
};

}  // namespace Game::Weapons::Misc
