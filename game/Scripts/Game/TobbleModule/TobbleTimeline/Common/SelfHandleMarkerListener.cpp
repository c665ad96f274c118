/*
 * Passes character markers from a timeline on to the character this listener was set up with.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/SelfHandleMarkerListener.h"

#include "engine/anim/timeline/INotification.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/ITobbleSelfHandleMarker.h"

namespace Game::TobbleModule::TobbleTimeline::Common {

void SelfHandleMarkerListener::OnNotify(engine::Playable, engine::INotification& notification,
                                        engine::Object*) {
    // Notifications of other kinds fail the cast and are dropped, as are markers arriving before
    // Setup.
    if (auto* marker = dynamic_cast<Qel::Game::TobbleTimeline::ITobbleSelfHandleMarker*>(&notification);
        marker != nullptr && tobble != nullptr) {
        marker->Activate(*tobble);
    }
}

}  // namespace Game::TobbleModule::TobbleTimeline::Common
