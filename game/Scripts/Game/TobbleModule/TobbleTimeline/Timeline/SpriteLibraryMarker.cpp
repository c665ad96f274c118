/*
 * Changes the sprite label on the character's head when the marker is activated.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Timeline/SpriteLibraryMarker.h"

#include "engine/render/SpriteResolver.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDraggablePart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::TobbleTimeline::Timeline {

void SpriteLibraryMarker::Activate(Tobble& tobble) {
    // Only the first handle is used; no handle, or a null first one, leaves the sprite as it was.
    const auto handles = tobble.GetDraggablePartsByFlags(TobbleBodyPartsFlags::Head);
    if (handles.empty() || handles.front() == nullptr) {
        return;
    }
    auto* resolver = handles.front()->GetGameObject().GetComponentInChildren<engine::SpriteResolver>(true);
    if (resolver != nullptr) {
        // The setter takes category and label together, so the current category is read first and
        // passed back.
        const std::string category = resolver->GetCategory();
        resolver->SetCategoryAndLabel(category, spriteName);
    }
}

}  // namespace Game::TobbleModule::TobbleTimeline::Timeline
