#pragma once

#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/DamageConfigs/HitSetup.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs {

// Contact settings of a physical damage item: from which speed it hurts, how long it rests after a
// hit, and the two hit setups tried in order.
struct PhysicsDamageData {
    float damageSpeed = 0.0f;
    float damageRepeatedCooldown = 0.0f;
    HitSetup damageHitSetup;
    HitSetup otherHitSetup;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("damageSpeed", damageSpeed);
        reader.Field("damageRepeatedCooldown", damageRepeatedCooldown);
        reader.Field("damageHitSetup", damageHitSetup);
        reader.Field("otherHitSetup", otherHitSetup);
    }
};

}  // namespace Game::BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs
