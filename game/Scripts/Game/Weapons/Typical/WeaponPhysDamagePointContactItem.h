#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/ComponentT.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponPhysDamageItem.h"

namespace Game::Weapons::Typical {

// A physical damage item that also fires launchers at the point of the contact it handled.
class WeaponPhysDamagePointContactItem final
    : public engine::ComponentT<WeaponPhysDamagePointContactItem, WeaponPhysDamageItem> {
public:
    Launchers::LauncherList damageHitContactLaunchers;
    Launchers::LauncherList otherHitContactLaunchers;
    // The position of the last contact tested.
    engine::Vector2 contactPosition;

    void Initialize(WeaponItem* item, const std::shared_ptr<WeaponConfig>& config) override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override;

protected:
    bool TryHandleContact(int layer, const engine::ContactPoint2D& contact,
                          const HitSetup& hitSetup) override;
    bool TryHandleContact(int layer, float speed, const engine::Vector2& point,
                          const HitSetup& hitSetup) override;
    void OnHandleDamagedLayer(engine::Transform& contactTransform) override;
    void OnHandleOtherLayer(engine::Transform& contactTransform) override;
};

}  // namespace Game::Weapons::Typical
