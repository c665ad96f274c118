#pragma once

#include <memory>
#include <optional>

#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/TobbleMood.h"

namespace Game::TobbleModule::Configs::Speeches {

// One speech: its timeline, whether it may be drawn on its own, and its weight in weighted draws.
// A record that carries "minMoodType" is a speech by mood: drawn by mood only from that mood up.
struct SpeechTimelineData {
    using TobbleMood = BusinessLogic::Descriptions::CharacterDescriptions::TobbleMood;

    engine::AssetRef<engine::TimelineAsset> timeline;
    bool isIndependent = false;
    float weight = 1.0f;
    std::optional<TobbleMood> minMoodType;

    std::shared_ptr<engine::TimelineAsset> Timeline() const { return timeline.Get(); }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("timeline", timeline);
        reader.Field("isIndependent", isIndependent);
        reader.Field("weight", weight);
        reader.Field("minMoodType", minMoodType);
    }
};

}  // namespace Game::TobbleModule::Configs::Speeches
