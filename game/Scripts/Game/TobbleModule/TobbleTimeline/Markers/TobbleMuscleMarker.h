/*
 * Declares a timeline marker whose authored fields describe one change of the character's muscles.
 */
#pragma once

#include <vector>
#include "engine/anim/timeline/INotification.h"
#include "engine/anim/timeline/Marker.h"

#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleMusclesSettings.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/ITobbleSelfHandleMarker.h"

namespace Game::TobbleModule::TobbleTimeline::Markers {

// Switches the pin, then tweens the muscles of each settings entry in order.
class TobbleMuscleMarker : public engine::Marker,
                           public engine::INotification,
                           public Qel::Game::TobbleTimeline::ITobbleSelfHandleMarker {
public:
    // Used twice: as the new pin state and as the last argument of each muscle tween.
    bool activate = false;
    float activationDuration = 0.0f;
    // Order matters if entries name the same parts, since their tweens are requested one after
    // another.
    std::vector<TobbleMusclesSettings> musclesSettings;

    engine::PropertyName Id() const override { return engine::PropertyName(); }
    void Activate(Tobble& tobble) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::Markers
