#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/ComponentT.h"
#include "game/Scripts/Game/DamageReceiver/IDamageSource.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponPhysDamageItem.h"

namespace Game::Weapons::Typical {

// A physical damage item whose marks land where it touched: it is its own damage source, placed at
// the first contact point of its last damaging hit.
class WeaponPhysPositionedDamageItem final
    : public engine::ComponentT<WeaponPhysPositionedDamageItem, WeaponPhysDamageItem>,
      public DamageReceiver::IDamageSource {
public:
    engine::Vector2 damagePosition;

    const std::string& Id() const override { return WeaponPhysDamageItem::Id(); }
    engine::Vector2 GetDamagePos() const override { return damagePosition; }

protected:
    void ApplyDamage(const engine::Collision2D& collision) override;
    void ApplyDamage(engine::Collider2D& collider) override;
    void ApplyMarks(DamageReceiver::IDamageReceiver& receiver) override;
};

}  // namespace Game::Weapons::Typical
