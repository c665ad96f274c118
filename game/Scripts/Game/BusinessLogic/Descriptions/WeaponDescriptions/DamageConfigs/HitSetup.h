#pragma once

#include "engine/scene/LayerMask.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs {

// Which contacts of a physical damage item count, and when such a contact switches the item off.
struct HitSetup {
    engine::LayerMask mask;
    float fxSpeed = 0.0f;
    float deactivationSpeed = 0.0f;
    float deactivationChance = 0.0f;
    int deactivationLayer = 0;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("mask", mask.value);
        reader.Field("fxSpeed", fxSpeed);
        reader.Field("deactivationSpeed", deactivationSpeed);
        reader.Field("deactivationChance", deactivationChance);
        reader.Field("deactivationLayer", deactivationLayer);
    }
};

}  // namespace Game::BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs
