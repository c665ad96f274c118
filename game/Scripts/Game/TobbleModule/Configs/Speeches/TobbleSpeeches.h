/*
 * Groups the speech timelines that belong to one speech type, as a record filled field by field
 * from a reader.
 */
#pragma once

#include <vector>

#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/TobbleSpeechTypes.h"
#include "game/Scripts/Game/TobbleModule/Configs/Speeches/SpeechTimelineData.h"

namespace Game::TobbleModule::Configs::Speeches {

// The speeches of one situation.
struct TobbleSpeeches {
    using TobbleSpeechTypes = BusinessLogic::Descriptions::CharacterDescriptions::TobbleSpeechTypes;

    // None marks a record that has not been given a situation yet.
    TobbleSpeechTypes type = TobbleSpeechTypes::None;
    std::vector<SpeechTimelineData> speeches;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("type", type);
        reader.Field("speeches", speeches);
    }
};

}  // namespace Game::TobbleModule::Configs::Speeches
