#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsEnum.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodyEffectType.h"
#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace Game::TobbleModule::Configs {

// The settings of one body effect: its type, the mark template shown on each part (a part without
// one gets no mark), how long it shows and whether it ends itself after that time.
class CharacterEffectConfig {
public:
    using MarkTemplates = ::Utils::Collections::SerializableDictionary<TobbleBodyPartsEnum,
                                                                       engine::AssetRef<engine::GameObject>>;

    virtual ~CharacterEffectConfig() = default;

    TobbleEffect::TobbleBodyEffectType effectType = TobbleEffect::TobbleBodyEffectType::Electroshock;
    MarkTemplates bodyMarksTemplates;
    float effectDuration = 0.0f;
    bool needToTurnOffAfterDuration = false;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("effectType", effectType);
        reader.Field("bodyMarksTemplates", bodyMarksTemplates);
        reader.Field("effectDuration", effectDuration);
        reader.Field("needToTurnOffAfterDuration", needToTurnOffAfterDuration);
    }
};

// The held shock of the taser and the laser ray: smoke after a delay, fires lit on parts at
// intervals, and the aftershocks that end it.
class CharacterElectroshockContinuousEffectConfig : public CharacterEffectConfig {
public:
    engine::AssetRef<engine::GameObject> fireSpreadTemplate;
    std::vector<TobbleBodyPartsEnum> partsToStartFire;
    float spawnFireDelay = 0.0f;
    float spawnFireInterval = 0.0f;
    float smokeDelay = 0.0f;
    float aftershockDelay = 0.0f;
    float aftershockDuration = 0.0f;
    bool needShowSmoke = false;

    template <class Reader>
    void ReadFields(Reader& reader) {
        CharacterEffectConfig::ReadFields(reader);
        reader.Field("fireSpreadTemplate", fireSpreadTemplate);
        reader.Field("partsToStartFire", partsToStartFire);
        reader.Field("spawnFireDelay", spawnFireDelay);
        reader.Field("spawnFireInterval", spawnFireInterval);
        reader.Field("smokeDelay", smokeDelay);
        reader.Field("aftershockDelay", aftershockDelay);
        reader.Field("aftershockDuration", aftershockDuration);
        reader.Field("needShowSmoke", needShowSmoke);
    }
};

}  // namespace Game::TobbleModule::Configs
