/*
 * Declares a timeline marker with no authored fields of its own, so a timeline can hold it and
 * activate it without any change to the character.
 */
#pragma once

#include "engine/anim/timeline/INotification.h"
#include "engine/anim/timeline/Marker.h"

#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/ITobbleSelfHandleMarker.h"

namespace Game::TobbleModule::TobbleTimeline::Markers {

// Authored on body timelines; it has no effect.
class TobbleResetEffectsMarker : public engine::Marker,
                                 public engine::INotification,
                                 public Qel::Game::TobbleTimeline::ITobbleSelfHandleMarker {
public:
    // A default-constructed name, so the id carries nothing specific to this marker.
    engine::PropertyName Id() const override { return engine::PropertyName(); }
    void Activate(Tobble& tobble) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::Markers
