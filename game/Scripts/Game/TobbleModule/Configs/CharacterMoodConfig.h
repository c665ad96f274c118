#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/TobbleMood.h"

namespace Game::TobbleModule::Configs {

// One mood level: the mouth it shows and how long it lasts before it rises one level.
struct TobbleMoodData {
    BusinessLogic::Descriptions::CharacterDescriptions::TobbleMood mood =
        BusinessLogic::Descriptions::CharacterDescriptions::TobbleMood::TobbleMoodNeutral;
    engine::AssetRef<engine::Sprite> sprite;
    float delay = 0.0f;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("mood", mood);
        reader.Field("sprite", sprite);
        reader.Field("delay", delay);
    }
};

// The face's settings per mood level.
class CharacterMoodConfig {
public:
    std::vector<TobbleMoodData> MoodData;

    // The first entry of the mood, nullptr when there is none.
    const TobbleMoodData* operator[](
        BusinessLogic::Descriptions::CharacterDescriptions::TobbleMood mood) const {
        for (const auto& data : MoodData) {
            if (data.mood == mood) {
                return &data;
            }
        }
        return nullptr;
    }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("MoodData", MoodData);
    }
};

}  // namespace Game::TobbleModule::Configs
