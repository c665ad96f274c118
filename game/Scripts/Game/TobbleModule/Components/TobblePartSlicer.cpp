/*
 * Builds a sliced copy of a body part as a new object holding one slice per mask texture. The
 * masks come from the sprite container by the part's flag, and each slice takes the look of the
 * part's sprite and its own mask. The part itself is only read, so hiding or removing it is left
 * to the caller, who also receives the new object.
 */
#include "game/Scripts/Game/TobbleModule/Components/TobblePartSlicer.h"

#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"

namespace Game::TobbleModule::Components {

const std::vector<std::shared_ptr<engine::Texture>>* TobblePartSliceSpriteContainer::GetSpritesForPartType(
    TobbleBodyPartsFlags partType) const {
    for (const TobblePartSprites& entry : collection) {
        // One shared bit is enough for a match, and the first matching entry wins, so order
        // matters when entries overlap: an entry with bits 0110 answers for a part with bit 0010.
        // The returned pointer refers into the collection and holds only while that is unchanged.
        if ((entry.partType & partType) != TobbleBodyPartsFlags::None) {
            return &entry.sprites;
        }
    }
    return nullptr;
}

engine::GameObject* TobblePartSlicer::SlicePart(Parts::TobbleSkeletonPart& part) const {
    engine::Transform* partTransform = part.PartTransform();
    // These are checked before anything is created, so a null result leaves no stray object in the
    // scene.
    if (partSliceTemplate == nullptr || spriteContainer == nullptr || partTransform == nullptr) {
        return nullptr;
    }
    const std::vector<std::shared_ptr<engine::Texture>>* masks =
        spriteContainer->GetSpritesForPartType(part.PartFlag());
    TobbleSkeletonPartDataComponent* data = part.PartDataComponent();
    const engine::SpriteRenderer* partRenderer = data != nullptr ? data->partSpriteRenderer.Get() : nullptr;

    engine::GameObject* holder =
        engine::GameObject::Create(partTransform->GetGameObject().Name() + " Slices");
    engine::Transform& holderTransform = holder->GetTransform();
    holderTransform.SetPosition(partTransform->Position());
    holderTransform.SetRotation(partTransform->Rotation());
    // The holder is not placed under the part's parent, so it takes the part's overall scale
    // rather than its local one.
    holderTransform.SetLocalScale(partTransform->LossyScale());
    // A part with no masks still gives a holder, but without slices, so a non-null result does not
    // mean there are pieces.
    if (masks == nullptr) {
        return holder;
    }
    for (const std::shared_ptr<engine::Texture>& mask : *masks) {
        engine::GameObject* slice = engine::Object::Instantiate(partSliceTemplate, &holderTransform, false);
        // Makes the slice visible even if the template is kept inactive.
        slice->SetActive(true);
        auto* renderer = slice->GetComponent<engine::SpriteRenderer>();
        if (renderer == nullptr) {
            // A slice without a sprite renderer stays under the holder, just without sprite or
            // mask.
            continue;
        }
        // If the part has no renderer, the slice keeps the template's own sprite and colour but
        // still receives its mask.
        if (partRenderer != nullptr) {
            renderer->SetSprite(partRenderer->GetSprite());
            renderer->SetColor(partRenderer->GetColor());
            renderer->SetFlipX(partRenderer->FlipX());
            renderer->SetFlipY(partRenderer->FlipY());
        }
        // Each slice gets its own material so the masks do not overwrite one another.
        if (std::shared_ptr<engine::Material> material = renderer->GetMaterial()) {
            material->SetTexture(MaskTextureKey, mask);
        }
    }
    return holder;
}

}  // namespace Game::TobbleModule::Components
