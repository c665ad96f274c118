/*
 * Declares a marker whose Activate feeds the part's position to GetDirection and keeps the
 * resulting sign on the part.
 */
#pragma once

#include "engine/math/Vector2.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/BodyPartBaseMarker.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers {

// Sets Part's selectedDirection at that part's position.
class TobbleBodyPartDirectionMarker : public BodyPartBaseMarker {
public:
    enum class Directions {
        Left = 0,
        Right = 1,
        LeftOrRight = 2,
        AwayFromTheWall = 3,
        ToTheWall = 4,
        ToCenter = 5
    };

    Directions Direction = Directions::Left;
    // Handed to the wall test as its range; only AwayFromTheWall and ToTheWall use it.
    float Range = 7.0f;

    // Returns -1 or 1, never 0.
    float GetDirection(engine::Vector2 position) const;

    void Activate(Tobble& tobble) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers
