#pragma once

#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/BodyPartBaseMarker.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers {

// Authored with return-force switches; it has no effect.
class TobbleBodyPartReturnMarker : public BodyPartBaseMarker {
public:
    bool ReturnForceOn = false;
    bool ReturnTorqueOn = false;

    void Activate(Tobble& tobble) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers
