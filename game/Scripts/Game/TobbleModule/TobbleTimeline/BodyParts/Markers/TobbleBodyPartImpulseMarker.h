#pragma once

#include "engine/math/Vector2.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/BodyPartBaseMarker.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers {

// An impulse on Part, its x signed by DirectionX and both scaled; welded and held parts only when
// allowed.
class TobbleBodyPartImpulseMarker : public BodyPartBaseMarker {
public:
    enum class Directions { Left = 0, Right = 1, LeftOrRight = 2, Selected = 3 };

    engine::Vector2 Impulse;
    Directions DirectionX = Directions::LeftOrRight;
    engine::Vector2 Scale{1.0f, 1.0f};
    bool ApplyOnWelded = false;
    bool ApplyOnHolded = false;

    void Activate(Tobble& tobble) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers
