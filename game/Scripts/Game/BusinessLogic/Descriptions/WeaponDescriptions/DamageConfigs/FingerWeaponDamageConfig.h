/*
 * Adds a touch time limit and a push strength to the damage settings shared by weapons.
 */
#pragma once

#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/DamageConfigs/WeaponDamageConfig.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs {

// The bare finger: only a touch shorter than hitTouchDuration hits, pushing with hitImpulse.
class FingerWeaponDamageConfig : public WeaponDamageConfig {
public:
    float HitTouchDuration() const { return hitTouchDuration; }
    float HitImpulse() const { return hitImpulse; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        // This template hides the base class's ReadFields, so the shared damage fields are read
        // only through this explicit call.
        WeaponDamageConfig::ReadFields(reader);
        reader.Field("hitTouchDuration", hitTouchDuration);
        reader.Field("hitImpulse", hitImpulse);
    }

private:
    float hitTouchDuration = 0.15f;
    float hitImpulse = 40.0f;
};

}  // namespace Game::BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs
