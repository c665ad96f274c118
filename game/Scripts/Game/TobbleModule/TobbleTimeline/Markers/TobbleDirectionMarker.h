#pragma once

#include "engine/anim/timeline/INotification.h"
#include "engine/anim/timeline/Marker.h"
#include "engine/math/Vector2.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/ITobbleSelfHandleMarker.h"

namespace Game::TobbleModule::TobbleTimeline::Markers {

// Picks left (-1) or right (+1) at the Body part's position and stores it as every part's
// selectedDirection. lastDirection lives in the marker, so it carries over between plays.
class TobbleDirectionMarker : public engine::Marker,
                              public engine::INotification,
                              public Qel::Game::TobbleTimeline::ITobbleSelfHandleMarker {
public:
    enum class Directions {
        Left = 0,
        Right = 1,
        LeftOrRight = 2,
        AwayFromTheWall = 3,
        ToTheWall = 4,
        ToCenter = 5,
        ToTarget = 6
    };

    Directions Direction = Directions::Left;
    float Range = 7.0f;
    int lastDirection = 0;

    engine::PropertyName Id() const override { return engine::PropertyName(); }
    void Activate(Tobble& tobble) override;
    float GetDirection(engine::Vector2 position);
};

}  // namespace Game::TobbleModule::TobbleTimeline::Markers
