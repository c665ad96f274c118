#pragma once

#include "engine/anim/timeline/INotification.h"
#include "engine/anim/timeline/Marker.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsEnum.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/ITobbleSelfHandleMarker.h"

namespace Game::TobbleModule::Parts {
class TobbleSkeletonPart;
}

namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers {

// The base of the markers that act on one part.
class BodyPartBaseMarker : public engine::Marker,
                           public engine::INotification,
                           public Qel::Game::TobbleTimeline::ITobbleSelfHandleMarker {
public:
    TobbleBodyPartsEnum Part = TobbleBodyPartsEnum::Body;

    engine::PropertyName Id() const override { return engine::PropertyName(); }
    void Activate(Tobble&) override {}
    // The skeleton part named by Part (nullptr when the skeleton lacks it).
    Parts::TobbleSkeletonPart* GetPart(const Tobble& tobble) const;
};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers
