/*
 * Passes face markers from a timeline on to the face this listener was set up with.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/FaceSelfHandleMarkerListener.h"

#include "engine/anim/timeline/INotification.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/ITobbleFaceSelfHandleMarker.h"

namespace Game::TobbleModule::TobbleTimeline::Common {

void FaceSelfHandleMarkerListener::OnNotify(engine::Playable, engine::INotification& notification,
                                            engine::Object*) {
    // Notifications of other kinds fail the cast and are dropped, as are markers arriving before
    // Setup.
    if (auto* marker = dynamic_cast<ITobbleFaceSelfHandleMarker*>(&notification);
        marker != nullptr && face != nullptr) {
        marker->Activate(*face);
    }
}

}  // namespace Game::TobbleModule::TobbleTimeline::Common
