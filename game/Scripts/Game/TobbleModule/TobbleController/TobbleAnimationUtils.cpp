#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleAnimationUtils.h"

#include "engine/anim/skeletal/AnimationState.h"
#include "engine/anim/skeletal/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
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
    if (head == nullptr || head->additionalRoots.size() < 2) {
        return;
    }
    engine::Transform* rig = head->additionalRoots[0].Get();
    engine::Transform* sprites = head->additionalRoots[1].Get();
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

}  // namespace Game::TobbleModule
