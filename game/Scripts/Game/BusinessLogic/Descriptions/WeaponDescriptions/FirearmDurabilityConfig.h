/*
 * Adds the charge size, the burst size and the pause between bursts to the common durability
 * settings.
 */
#pragma once

#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponDurabilityConfig.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {

// A firearm's charge and bursts; a burst of 0 shots means the whole charge.
class FirearmDurabilityConfig : public WeaponDurabilityConfig {
public:
    int GetShotsInCharge() const override { return shotsInCharge; }
    // With a charge of 30, a stored burst of 3 gives 3, while 0 or a negative number gives 30. The
    // result is still 0 when both values are 0.
    int GetShotsInBurst() const override { return shotsInBurst > 0 ? shotsInBurst : shotsInCharge; }
    float BurstCooldownTime() const { return static_cast<float>(burstCooldownTime); }

    template <class Reader>
    void ReadFields(Reader& reader) {
        // The base method is hidden, not overridden; without this call reloadTime would keep its
        // default of 100.
        WeaponDurabilityConfig::ReadFields(reader);
        reader.Field("shotsInCharge", shotsInCharge);
        reader.Field("shotsInBurst", shotsInBurst);
        reader.Field("burstCooldownTime", burstCooldownTime);
    }

private:
    int shotsInCharge = 0;
    int shotsInBurst = 0;
    int burstCooldownTime = 0;
};

}  // namespace Game::BusinessLogic::Descriptions::WeaponDescriptions
