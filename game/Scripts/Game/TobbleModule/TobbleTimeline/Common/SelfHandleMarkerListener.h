#pragma once

#include "engine/anim/timeline/INotificationReceiver.h"
#include "engine/scene/ComponentT.h"

namespace Game::TobbleModule {
class Tobble;
}

namespace Game::TobbleModule::TobbleTimeline::Common {

// Hands every character marker that reaches its object to the character set by Setup.
class SelfHandleMarkerListener : public engine::ComponentT<SelfHandleMarkerListener>,
                                 public engine::INotificationReceiver {
public:
    void Setup(Tobble* owner) { tobble = owner; }
    Tobble* GetTobble() const { return tobble; }
    void OnNotify(engine::Playable origin, engine::INotification& notification,
                  engine::Object* context) override;

private:
    Tobble* tobble = nullptr;
};

}  // namespace Game::TobbleModule::TobbleTimeline::Common
