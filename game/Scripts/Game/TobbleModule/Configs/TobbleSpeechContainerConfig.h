#pragma once

#include "engine/base/Json.h"

namespace Game::TobbleModule::Configs {

// The character's speeches by situation, weapon category and damage type, and its voice clips
// (in their stored form).
class TobbleSpeechContainerConfig {
public:
    const engine::Json& CommonSpeeches() const { return commonSpeeches; }
    const engine::Json& SpeechesForWeaponCategories() const { return speechesForWeaponCategories; }
    const engine::Json& SpeechesForDamageType() const { return speechesForDamageType; }
    const engine::Json& AudioClipsConfigs() const { return audioClipsConfigs; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("commonSpeeches", commonSpeeches);
        reader.Field("speechesForWeaponCategories", speechesForWeaponCategories);
        reader.Field("speechesForDamageType", speechesForDamageType);
        reader.Field("audioClipsConfigs", audioClipsConfigs);
    }

private:
    engine::Json commonSpeeches;
    engine::Json speechesForWeaponCategories;
    engine::Json speechesForDamageType;
    engine::Json audioClipsConfigs;
};

}  // namespace Game::TobbleModule::Configs
