#pragma once

#include "engine/anim/timeline/INotification.h"
#include "engine/anim/timeline/Marker.h"

#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/ITobbleSelfHandleMarker.h"

namespace Game::TobbleModule::TobbleTimeline::Markers {

// Ends the bout for Explode and TearAppart: the explosion kill with the last activated weapon's
// config (hide the body for Explode), counted as a knock-out; the other kill types do nothing.
class TobbleKillMarker : public engine::Marker,
                         public engine::INotification,
                         public Qel::Game::TobbleTimeline::ITobbleSelfHandleMarker {
public:
    enum class TobbleKillTypeEnum { JustKill = 0, Explode = 1, BonesExplode = 2, TearAppart = 3 };

    TobbleKillTypeEnum KillType = TobbleKillTypeEnum::JustKill;
    float Impulse = 0.0f;
    float MoneyAmount = 0.0f;  // authored, not used

    engine::PropertyName Id() const override { return engine::PropertyName(); }
    void Activate(Tobble& tobble) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::Markers
