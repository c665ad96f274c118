/*
 * Switches a character between its animated rigs and its plain sprites. The body and face switches
 * act on the object they are given, while the part switch looks up the current character through
 * the character service and does nothing if there is none. For the face, the head's first
 * additional root is the rig and the second holds the sprites, so the order of that list matters.
 */
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleAnimationUtils.h"

#include "engine/anim/skeletal/AnimationState.h"
#include "engine/anim/skeletal/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleDamageMarks.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule {

void TobbleAnimationUtils::ActivateBodySpine(Tobble& tobble, bool activate, bool /*rigidBody*/) {
    Components::TobbleDataComponent* data = tobble.DataComponent();
    engine::skeletal::SkeletonAnimation* player = data != nullptr ? data->bodySkeleton.Get() : nullptr;
    if (player == nullptr) {
        return;
    }
    if (!activate) {
        player->ClearState();
    }
    player->SetEnabled(activate);
}

void TobbleAnimationUtils::ActivateFaceSpine(TobbleFace& face, bool activate) {
    Components::TobbleSkeletonPartDataComponent* head = face.HeadData();
    // Both roots are required, because one is hidden as the other is shown. With a single entry
    // nothing changes at all.
    if (head == nullptr || head->additionalRoots.size() < 2) {
        return;
    }
    engine::Transform* rig = head->additionalRoots[0].Get();
    engine::Transform* sprites = head->additionalRoots[1].Get();
    // The pose is set before the rig is deactivated below. A missing player or animation state
    // skips only this step, not the switch itself.
    if (!activate && rig != nullptr) {
        auto* player = rig->GetGameObject().GetComponent<engine::skeletal::SkeletonAnimation>();
        if (player != nullptr && player->GetAnimationState() != nullptr) {
            player->GetAnimationState()->SetAnimation(0, CalmAnimation, false);
        }
    }
    if (rig != nullptr) {
        rig->GetGameObject().SetActive(activate);
    }
    if (sprites != nullptr) {
        sprites->GetGameObject().SetActive(!activate);
    }
}

void TobbleAnimationUtils::ActivatePartRenderer(TobbleBodyPartsEnum part,
                                                const std::vector<MarkGroupType>& groups, bool activate) {
    const auto characters = GameServices::GameServicesHub::CharacterService();
    Tobble* tobble = characters ? characters->Tobble() : nullptr;
    // The order of the tests matters: a non-null character implies a non-null service, so
    // IsKilled() is reached only when there is a service to ask.
    if (tobble == nullptr || characters->IsKilled() || tobble->Skeleton() == nullptr) {
        return;
    }
    Parts::TobbleSkeletonPart* skeletonPart = tobble->Skeleton()->GetPart(part);
    if (skeletonPart == nullptr) {
        return;
    }
    // Here both face forms get the same value, unlike in ActivateFaceSpine. The sprites are
    // switched by renderer, which leaves the active state of their root as ActivateFaceSpine set
    // it.
    if (part == TobbleBodyPartsEnum::Head) {
        Components::TobbleSkeletonPartDataComponent* head =
            tobble->Face() != nullptr ? tobble->Face()->HeadData() : nullptr;
        if (head != nullptr && !head->additionalRoots.empty()) {
            if (engine::Transform* rig = head->additionalRoots[0].Get()) {
                rig->GetGameObject().SetActive(activate);
            }
            engine::Transform* sprites =
                head->additionalRoots.size() > 1 ? head->additionalRoots[1].Get() : nullptr;
            if (sprites != nullptr) {
                for (engine::SpriteRenderer* sprite :
                     sprites->GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
                    sprite->SetEnabled(activate);
                }
            }
        }
    } else if (Components::TobbleSkeletonPartDataComponent* data = skeletonPart->PartDataComponent()) {
        if (engine::SpriteRenderer* sprite = data->partSpriteRenderer.Get()) {
            sprite->SetEnabled(activate);
        }
    }
    for (MarkGroupType group : groups) {
        skeletonPart->DamageMarks().ActivateGroup(group, activate);
    }
}

}  // namespace Game::TobbleModule
