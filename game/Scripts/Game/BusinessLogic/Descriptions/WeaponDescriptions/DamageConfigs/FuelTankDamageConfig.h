#pragma once

#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/DamageConfigs/WeaponDamageConfig.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs {

// Damage of the fuel tank and the petroleum can, with the hit points their receivers read.
class FuelTankDamageConfig : public WeaponDamageConfig {
public:
    int Health = 0;

    template <class Reader>
    void ReadFields(Reader& reader) {
        WeaponDamageConfig::ReadFields(reader);
        reader.Field("Health", Health);
    }
};

}  // namespace Game::BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs
