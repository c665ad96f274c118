/*
 * Declares a timeline marker that carries one mood and applies it to the character handed to
 * Activate.
 */
#pragma once

#include "engine/anim/timeline/INotification.h"
#include "engine/anim/timeline/Marker.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/TobbleMood.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/ITobbleSelfHandleMarker.h"

namespace Game::TobbleModule::TobbleTimeline::Markers {

// Sets the face's mood.
class TobbleFaceMoodMarker : public engine::Marker,
                             public engine::INotification,
                             public Qel::Game::TobbleTimeline::ITobbleSelfHandleMarker {
public:
    // A marker left at its default sets the neutral mood; it does not leave the current one in
    // place.
    BusinessLogic::Descriptions::CharacterDescriptions::TobbleMood mood =
        BusinessLogic::Descriptions::CharacterDescriptions::TobbleMood::TobbleMoodNeutral;

    // Carries no distinguishing id, since SelfHandleMarkerListener recognises markers by their
    // interface.
    engine::PropertyName Id() const override { return engine::PropertyName(); }
    void Activate(Tobble& tobble) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::Markers
