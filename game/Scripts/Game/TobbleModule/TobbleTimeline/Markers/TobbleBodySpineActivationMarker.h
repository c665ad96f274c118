#pragma once

#include "engine/anim/timeline/INotification.h"
#include "engine/anim/timeline/Marker.h"

#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/ITobbleSelfHandleMarker.h"

namespace Game::TobbleModule::TobbleTimeline::Markers {

// Switches the body rig on or off (off also clears its animation state).
class TobbleBodySpineActivationMarker : public engine::Marker,
                                        public engine::INotification,
                                        public Qel::Game::TobbleTimeline::ITobbleSelfHandleMarker {
public:
    bool activate = false;
    bool enableRigidbody = false;  // authored, not used

    engine::PropertyName Id() const override { return engine::PropertyName(); }
    void Activate(Tobble& tobble) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::Markers
