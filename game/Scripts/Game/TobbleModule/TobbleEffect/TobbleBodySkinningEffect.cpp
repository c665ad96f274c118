/*
 * Hides a body part on the live character and launches a mark that carries its look away, then
 * undoes the hiding on Drop. Show works on the part set beforehand, records it in skinnedParts and
 * configures the mark before playing it. Drop walks that list to restore layers and sprites, then
 * empties it and hands over to the base class.
 */
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodySkinningEffect.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
#include "game/Scripts/Game/TobbleModule/MarkGroupType.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleDamageMarks.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleAnimationUtils.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodySkinningEffectMark.h"

namespace Game::TobbleModule::TobbleEffect {

namespace {

// The part renderer switch covers the Head's face only; our Head draws its skin on the part itself.
void SwitchHeadSkin(Parts::TobbleSkeletonPart& part, bool show) {
    Components::TobbleSkeletonPartDataComponent* data = part.PartDataComponent();
    // Other part types, and a part without its data component, are left untouched, so callers need
    // not test for the Head themselves.
    if (part.PartType() != TobbleBodyPartsEnum::Head || data == nullptr) {
        return;
    }
    if (engine::SpriteRenderer* skin = data->partSpriteRenderer.Get()) {
        skin->SetEnabled(show);
    }
}

}  // namespace

void TobbleBodySkinningEffect::Show() {
    Parts::TobbleSkeletonPart* part = partForSkinning;
    // Leaves before Reuse, so a call without a usable part changes nothing.
    if (part == nullptr || part->PartDataComponent() == nullptr) {
        return;
    }
    Reuse();
    const TobbleBodyPartsEnum type = part->PartType();
    if (type == TobbleBodyPartsEnum::Head && tobble != nullptr && tobble->Face() != nullptr) {
        tobble->Face()->PauseAnimations();
    }
    part->PartDataComponent()->GetGameObject().SetLayer(InactiveLayerName);
    TobbleAnimationUtils::ActivatePartRenderer(
        type, {MarkGroupType::SimpleDamageMarks, MarkGroupType::BloodSpotMarks}, false);
    SwitchHeadSkin(*part, false);
    part->DamageMarks().ClearGroup(MarkGroupType::SurfaceMarks);
    // Skinning the Head, another part and the Head again between drops stores two entries, so Drop
    // restores each part once.
    if (std::find(skinnedParts.begin(), skinnedParts.end(), part) == skinnedParts.end()) {
        skinnedParts.push_back(part);
    }
    TobbleBodyEffectMark* mark = CreateEffectPart(*part, false);
    // Without a mark the part is already hidden and listed, so the next Drop still restores it.
    if (mark == nullptr) {
        return;
    }
    mark->GetTransform().SetParent(nullptr, true);
    // PlayEffect reads these values, so they must be set before it runs; a mark of another type
    // just plays.
    if (auto* skin = dynamic_cast<TobbleBodySkinningEffectMark*>(mark)) {
        skin->SetPart(type);
        skin->SetVelocity(velocity);
        skin->SetSkeletonPart(part);
    }
    mark->PlayEffect();
}

void TobbleBodySkinningEffect::Drop() {
    // Runs whichever parts were skinned, also when the Head was not among them.
    if (tobble != nullptr && tobble->Face() != nullptr) {
        tobble->Face()->ResumeAnimations();
    }
    // Every skinned part gets its layer and its sprite back (not only the last one).
    for (Parts::TobbleSkeletonPart* part : skinnedParts) {
        if (part->PartDataComponent() == nullptr) {
            continue;
        }
        part->PartDataComponent()->GetGameObject().SetLayer(TobbleLayerName);
        TobbleAnimationUtils::ActivatePartRenderer(part->PartType(), {MarkGroupType::SimpleDamageMarks},
                                                   true);
        SwitchHeadSkin(*part, true);
    }
    skinnedParts.clear();
    TobbleBodyEffect::Drop();
}

}  // namespace Game::TobbleModule::TobbleEffect
