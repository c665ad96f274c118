#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/storage/AssetRef.h"

namespace Game::TobbleModule::Configs {

// One health proportion (0 to 1) at which a medium explosion is configured.
struct MediumExplosionTriggerInfo {
    float healthTrigger = 0.0f;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("healthTrigger", healthTrigger);
    }
};

// The character's medium-explosion settings: the health triggers and the effect of an explosion kill.
struct TobbleMediumExplosionConfig {
    std::vector<MediumExplosionTriggerInfo> explosionTriggerInfos;
    engine::AssetRef<engine::GameObject> explosionVfxTemplate;

    const engine::AssetRef<engine::GameObject>& ExplosionVfxTemplate() const { return explosionVfxTemplate; }

    // The largest trigger not above the proportion (the earliest of equals); 0 when none qualifies.
    float GetNearestMediumExplosionTriggerInfo(float healthProportion) const {
        float nearest = 0.0f;
        bool found = false;
        for (const auto& info : explosionTriggerInfos) {
            if (info.healthTrigger <= healthProportion && (!found || info.healthTrigger > nearest)) {
                nearest = info.healthTrigger;
                found = true;
            }
        }
        return nearest;
    }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("explosionTriggerInfos", explosionTriggerInfos);
        reader.Field("explosionVfxTemplate", explosionVfxTemplate);
    }
};

}  // namespace Game::TobbleModule::Configs
