#pragma once

#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/BodyPartBaseMarker.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers {

// A torque impulse on Part of Scale x a random size in [MinImpulse, MaxImpulse], signed by
// Direction; a welded part only when allowed.
class TobbleBodyPartAngularImpulseMarker : public BodyPartBaseMarker {
public:
    enum class Directions { Left = 0, Right = 1, LeftOrRight = 2, Selected = 3 };

    Directions Direction = Directions::Left;
    float MinImpulse = 0.0f;
    float MaxImpulse = 0.0f;
    float Scale = 1.0f;
    bool ApplyOnWelded = false;

    void Activate(Tobble& tobble) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers
