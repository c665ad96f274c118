/*
 * Resolves the marker's Part through the shared lookup; a marker that calls this must handle a
 * null result before using the part.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/BodyPartBaseMarker.h"

#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/TobbleParts.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers {

Parts::TobbleSkeletonPart* BodyPartBaseMarker::GetPart(const Tobble& tobble) const {
    return Common::TobbleParts::Part(&tobble, Part);
}

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers
