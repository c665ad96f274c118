/*
 * Declares a marker that stores joint settings for a set of parts, while its activation reads none
 * of them.
 */
#pragma once

#include "engine/anim/timeline/INotification.h"
#include "engine/anim/timeline/Marker.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsFlags.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/ITobbleSelfHandleMarker.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers {

// Authored with joint settings; it has no effect.
class TobbleBodyPartJointsMarker : public engine::Marker,
                                   public engine::INotification,
                                   public Qel::Game::TobbleTimeline::ITobbleSelfHandleMarker {
public:
    TobbleBodyPartsFlags Parts = TobbleBodyPartsFlags::None;
    bool EnableJoint = true;
    bool ResetJoint = false;
    bool ApplyLength = false;
    // Both lengths start at 0.1, so the default range is a single value.
    float MinJointLength = 0.1f;
    float MaxJointLength = 0.1f;

    // Returns a default-constructed name, so markers of this type cannot be told apart by Id.
    engine::PropertyName Id() const override { return engine::PropertyName(); }
    void Activate(Tobble& tobble) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers
