#pragma once

#include "engine/anim/timeline/INotification.h"
#include "engine/anim/timeline/Marker.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/ITobbleFaceSelfHandleMarker.h"

namespace Game::TobbleModule::TobbleTimeline::Markers {

// A face-timeline marker: switches the face rig on (the sprite face hidden) or off (the rig back to
// its calm pose and hidden, the sprite face shown).
class TobbleFaceSpineActivationMarker : public engine::Marker,
                                        public engine::INotification,
                                        public Common::ITobbleFaceSelfHandleMarker {
public:
    bool activate = false;

    engine::PropertyName Id() const override { return engine::PropertyName(); }
    void Activate(TobbleFace& face) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::Markers
