#pragma once

#include "engine/base/Json.h"

namespace Game::TobbleModule::Configs {

// The face's settings per mood level (in their stored form).
class CharacterMoodConfig {
public:
    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("MoodData", MoodData);
    }

    engine::Json MoodData;
};

}  // namespace Game::TobbleModule::Configs
