#pragma once

#include "engine/anim/timeline/INotificationReceiver.h"
#include "engine/scene/ComponentT.h"

namespace Game::TobbleModule {
class TobbleFace;
}

namespace Game::TobbleModule::TobbleTimeline::Common {

// Hands every face marker that reaches its object to the face set by Setup.
class FaceSelfHandleMarkerListener : public engine::ComponentT<FaceSelfHandleMarkerListener>,
                                     public engine::INotificationReceiver {
public:
    void Setup(TobbleFace* owner) { face = owner; }
    TobbleFace* Face() const { return face; }
    void OnNotify(engine::Playable origin, engine::INotification& notification,
                  engine::Object* context) override;

private:
    TobbleFace* face = nullptr;
};

}  // namespace Game::TobbleModule::TobbleTimeline::Common
