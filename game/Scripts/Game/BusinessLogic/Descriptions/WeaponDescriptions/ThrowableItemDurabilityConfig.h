/*
 * Durability settings in which one stored number answers for both the charge and the burst, so the
 * two cannot differ.
 */
#pragma once

#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponDurabilityConfig.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {

// One charge of shots, fired as one burst.
class ThrowableItemDurabilityConfig : public WeaponDurabilityConfig {
public:
    int GetShotsInCharge() const override { return shotsInCharge; }
    int GetShotsInBurst() const override { return shotsInCharge; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        // Reads the base part explicitly, because this ReadFields hides the base one and
        // reloadTime would otherwise stay at 100.
        WeaponDurabilityConfig::ReadFields(reader);
        reader.Field("shotsInCharge", shotsInCharge);
    }

private:
    int shotsInCharge = 0;
};

}  // namespace Game::BusinessLogic::Descriptions::WeaponDescriptions
