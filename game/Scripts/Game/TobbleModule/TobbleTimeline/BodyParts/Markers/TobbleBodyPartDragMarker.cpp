/*
 * Switches dragging on or off for the draggable handles matched by the flags, skipping null
 * entries; the setting stays on the handle after the marker has fired.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/TobbleBodyPartDragMarker.h"

#include "game/Scripts/Game/TobbleModule/Components/TobbleDraggablePart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers {

void TobbleBodyPartDragMarker::Activate(Tobble& tobble) {
    for (Components::TobbleDraggablePart* handle : tobble.GetDraggablePartsByFlags(Parts)) {
        if (handle != nullptr) {
            handle->DragAllowed = !DisableDrag;
        }
    }
}

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts::Markers
