#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Scripts/Game/TobbleModule/Configs/Speeches/TobbleAudioClipsConfig.h"
#include "game/Scripts/Game/TobbleModule/Configs/Speeches/TobbleSpeeches.h"
#include "game/Scripts/Game/TobbleModule/Configs/Speeches/TobbleSpeechesForDamageType.h"
#include "game/Scripts/Game/TobbleModule/Configs/Speeches/TobbleSpeechesForWeaponCategory.h"

namespace Game::TobbleModule::Configs {

// The character's speeches by situation, weapon category and damage type, and its voice clip sets.
// The entry of a key is the first one with that key.
class TobbleSpeechContainerConfig {
public:
    using TimelinePtr = std::shared_ptr<engine::TimelineAsset>;
    using TobbleSpeechTypes = BusinessLogic::Descriptions::CharacterDescriptions::TobbleSpeechTypes;
    using TobbleMood = BusinessLogic::Descriptions::CharacterDescriptions::TobbleMood;
    using Platform = BuildEnvironment::PlatformType;

    std::vector<Speeches::TobbleSpeeches> commonSpeeches;
    std::vector<Speeches::TobbleSpeechesForWeaponCategory> speechesForWeaponCategories;
    std::vector<Speeches::TobbleSpeechesForDamageType> speechesForDamageType;
    std::vector<Speeches::TobbleAudioClipsConfig> audioClipsConfigs;

    const Speeches::TobbleSpeeches* FindSpeechesWithType(TobbleSpeechTypes type) const;
    const Speeches::TobbleSpeechesForDamageType* FindSpeechesForDamageType(::DamageTypes damageType) const;
    const Speeches::TobbleSpeechesForWeaponCategory* FindSpeechesForWeaponCategoryName(
        const std::string& categoryId) const;

    // Independent speeches of the type, in order; none without an entry.
    std::optional<std::vector<TimelinePtr>> GetSpeechesWithType(TobbleSpeechTypes type) const;
    // Independent speeches that suit the mood: plain ones, and by-mood ones from their minMoodType up.
    std::optional<std::vector<Speeches::SpeechTimelineData>> GetSpeechesDataWithMoodType(
        TobbleSpeechTypes type, TobbleMood mood) const;
    std::optional<std::vector<TimelinePtr>> GetSpeechesWithMoodType(TobbleSpeechTypes type,
                                                                    TobbleMood mood) const;
    // Weighted draws; nullptr when there is no entry or nothing to draw.
    TimelinePtr GetSpeechWithMoodType(TobbleSpeechTypes type, TobbleMood mood,
                                      const TimelinePtr& lastUsed) const;
    TimelinePtr GetSpeechWithType(TobbleSpeechTypes type) const;
    std::optional<std::vector<TimelinePtr>> GetSpeechesForWeaponCategoryName(
        const std::string& categoryId) const;

    // Without an entry for the damage type neither combining nor the pause is allowed.
    bool GetPossibilityCombineWithDefaultType(::DamageTypes damageType) const;
    bool GetPossibilityDelayTimeAfterSpeech(::DamageTypes damageType) const;
    std::optional<std::vector<TimelinePtr>> GetSpeechesForDamageType(::DamageTypes damageType,
                                                                     engine::Vector2 hitPoint,
                                                                     engine::Vector2 headPosition,
                                                                     TobbleBodyPartsEnum hitPart) const;
    std::optional<std::vector<TimelinePtr>> GetSpeechesDamageReactionForDamageType(::DamageTypes damageType,
                                                                                   Platform platform) const;

    // The weighted draw: with more than one entry the first whose timeline is lastUsed is left out;
    // then the first entry at which the running weight reaches sum x r (r uniform in [0, 1]).
    static TimelinePtr GetRandomAnimation(std::vector<Speeches::SpeechTimelineData> speeches,
                                          const TimelinePtr& lastUsed);

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("commonSpeeches", commonSpeeches);
        reader.Field("speechesForWeaponCategories", speechesForWeaponCategories);
        reader.Field("speechesForDamageType", speechesForDamageType);
        reader.Field("audioClipsConfigs", audioClipsConfigs);
    }
};

}  // namespace Game::TobbleModule::Configs
