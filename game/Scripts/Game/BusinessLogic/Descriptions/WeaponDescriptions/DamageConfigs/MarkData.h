#pragma once

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/AssetRef.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs {

// One kind of damage mark a weapon leaves: its strength, the sprites (a template) and their tint.
struct MarkData {
    int markDamage = 0;
    engine::AssetRef<engine::GameObject> damageMarksSetTemplate;
    engine::Color damageMarksColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool applyToRandomPart = false;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("markDamage", markDamage);
        reader.Field("damageMarksSetTemplate", damageMarksSetTemplate);
        reader.Field("damageMarksColor", damageMarksColor);
        reader.Field("applyToRandomPart", applyToRandomPart);
    }
};

}  // namespace Game::BusinessLogic::Descriptions::WeaponDescriptions::DamageConfigs
