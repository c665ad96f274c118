#pragma once

#include "engine/scene/ComponentT.h"
#include "game/Scripts/Game/Weapons/Blood/WeaponBloodSetting.h"

namespace Game::Weapons::Blood {

// The character's own blood particles of the weapon's blood type, at the hit part or at a point;
// nothing while no character exists.
class WeaponBloodParticlesSetting final
    : public engine::ComponentT<WeaponBloodParticlesSetting, WeaponBloodSetting> {
public:
    void EmitBlood(TobbleModule::Parts::TobbleSkeletonPart& part) override;
    void EmitBlood(const engine::Vector2& position) override;
};

}  // namespace Game::Weapons::Blood
