/*
 * Links a finger's drag to one body part of the character. Initialize binds a part and subscribes
 * to its reset, and Deinitialize undoes both. While bound, a reset of the part ends the current
 * drag and allows dragging again. Drags themselves are run by the base class, and the overrides
 * here add the grab and release events with the time held.
 */
#include "game/Scripts/Game/TobbleModule/Components/TobbleDraggablePart.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleHelper.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"

namespace Game::TobbleModule::Components {

TobbleBodyPartsFlags TobbleDraggablePart::PartFlagType() const {
    return TobbleHelper::GetPartFlagByType(PartType);
}

engine::Vector2 TobbleDraggablePart::Position() const {
    const engine::Vector3 at = GetTransform().Position();
    return {at.x, at.y};
}

void TobbleDraggablePart::Initialize() {
    // Without a character service the part stays null, and the handle still counts as initialized,
    // only with no reset to listen to.
    Parts::TobbleSkeletonPart* part = nullptr;
    if (auto characters = GameServices::GameServicesHub::CharacterService()) {
        part = characters->GetPart(PartType);
    }
    Initialize(part);
}

void TobbleDraggablePart::Initialize(Parts::TobbleSkeletonPart* part) {
    // The old part's subscription goes first, so binding the same part again leaves one handler,
    // not two, and a replaced part no longer resets this handle.
    if (skeletonPart != nullptr) {
        skeletonPart->Reset.Remove(this, &TobbleDraggablePart::OnReset);
    }
    skeletonPart = part;
    if (skeletonPart != nullptr) {
        skeletonPart->Reset.Add(this, &TobbleDraggablePart::OnReset);
    }
    initialized = true;
    InternalResetPart();
}

void TobbleDraggablePart::Deinitialize() {
    // The part is borrowed, not owned, so this has to run while the part still exists.
    if (skeletonPart != nullptr) {
        skeletonPart->Reset.Remove(this, &TobbleDraggablePart::OnReset);
        skeletonPart = nullptr;
    }
    initialized = false;
}

void TobbleDraggablePart::InternalResetPart() {
    StopDrag();
    DragAllowed = true;
}

void TobbleDraggablePart::OnReset(Parts::TobbleSkeletonPart*) {
    InternalResetPart();
}

Common::Touch::ITouchHandler* TobbleDraggablePart::StartTouch(int fingerId, const engine::Vector2& position) {
    // Checked only when a touch begins, so clearing DragAllowed does not end a drag already under
    // way.
    if (!DragAllowed) {
        return nullptr;
    }
    return StartTouchBase(fingerId, position);
}

void TobbleDraggablePart::OnDragStart(const engine::Vector2& worldPosition) {
    CommonDraggableItem::OnDragStart(worldPosition);
    // Listeners run before the timestamp is taken, so time they spend changing the game clock is
    // not counted as holding.
    OnGrab.Invoke(this);
    grabTimestamp = engine::Time::GameTime();
}

void TobbleDraggablePart::OnDragStop(const engine::Vector2& worldPosition) {
    CommonDraggableItem::OnDragStop(worldPosition);
    // The held time is the difference of two clock readings: grabbed at 12.0 and released at 12.8
    // reports 0.8.
    OnRelease.Invoke(this, worldPosition, engine::Time::GameTime() - grabTimestamp);
}

}  // namespace Game::TobbleModule::Components
