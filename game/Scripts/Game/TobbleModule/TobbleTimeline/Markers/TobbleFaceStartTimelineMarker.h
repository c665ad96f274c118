#pragma once

#include <string>
#include <vector>

#include "engine/anim/timeline/INotification.h"
#include "engine/anim/timeline/Marker.h"
#include "game/Scripts/Game/TobbleModule/Configs/Speeches/TobbleSpeeches.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/ITobbleSelfHandleMarker.h"

namespace Game::TobbleModule::TobbleTimeline::Markers {

// Starts a face timeline: one name drawn from tobbleFaceTimelines, the first speech of
// tobbleSpeechesConfig whose timeline carries that asset name, played on the face (isForced).
class TobbleFaceStartTimelineMarker : public engine::Marker,
                                      public engine::INotification,
                                      public Qel::Game::TobbleTimeline::ITobbleSelfHandleMarker {
public:
    Configs::Speeches::TobbleSpeeches tobbleSpeechesConfig;
    std::vector<std::string> tobbleFaceTimelines;
    bool isForced = true;

    engine::PropertyName Id() const override { return engine::PropertyName(); }
    void Activate(Tobble& tobble) override;
    // The timeline of the first speech whose asset name (the last part of its path) is name.
    std::shared_ptr<engine::TimelineAsset> FindTimeline(const std::string& name) const;
};

}  // namespace Game::TobbleModule::TobbleTimeline::Markers
