#pragma once

#include "engine/anim/timeline/INotification.h"
#include "engine/anim/timeline/Marker.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsFlags.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/ITobbleSelfHandleMarker.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers {

// Reports a hit to the split of each listed part (on the part's object or a parent) when a fresh
// uniform draw is at most CutProbability.
class TobbleBodyPartSplitMarker : public engine::Marker,
                                  public engine::INotification,
                                  public Qel::Game::TobbleTimeline::ITobbleSelfHandleMarker {
public:
    TobbleBodyPartsFlags Parts = TobbleBodyPartsFlags::None;
    float CutProbability = 0.3f;

    engine::PropertyName Id() const override { return engine::PropertyName(); }
    void Activate(Tobble& tobble) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers
