/*
 * Each frame it compares the x of the current character's body with that of this object and, when
 * an idle character stands too near, plays a sideways timeline on it and, if the face is free, one
 * on the face. Start reads the timelines once and Update works only from that result, without
 * looking in the config again. isCooldown links Update with a delayed call that clears it, and
 * OnDestroy kills that call by its id.
 */
#include "game/Scripts/Game/Weapons/Misc/WeaponTobbleAvoidanceArea.h"

#include <cmath>

#include "engine/async/Tweens.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterConfigsContainer.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleAnimationsConfig.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsm.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::Weapons::Misc {

// Each lookup passes a null on to the next, so a missing service, container or config gives the
// same null result as a config without this reaction.
std::unique_ptr<AvoidanceReaction> WeaponTobbleAvoidanceArea::FindAvoidanceReaction() {
    auto configs = GameServices::GameServicesHub::ConfigsService();
    auto characters = configs != nullptr ? configs->CharacterConfigsContainer() : nullptr;
    auto animations = characters != nullptr ? characters->TobbleAnimationsConfig().Get() : nullptr;
    const auto found = animations != nullptr
                           ? animations->GetWeaponReactionAnimation(::WeaponReactionType::Avoidance)
                           : std::nullopt;
    if (!found) {
        return nullptr;
    }
    auto reaction = std::make_unique<AvoidanceReaction>();
    reaction->rightSideTimeline = found->rightSideTimeline.Get();
    reaction->leftSideTimeline = found->leftSideTimeline.Get();
    reaction->faceReactionTimeline = found->faceReactionTimeline.Get();
    return reaction;
}

void WeaponTobbleAvoidanceArea::Start() {
    weaponReactionAnimation = FindAvoidanceReaction();
}

void WeaponTobbleAvoidanceArea::OnDestroy() {
    // The pending call captures a raw this, so it must not outlive the component: it would write
    // isCooldown into freed memory.
    engine::Tweens::Kill(engine::TweenId(this));
}

void WeaponTobbleAvoidanceArea::Update() {
    using TobbleModule::FSM::TobbleStates;
    using Groups = TobbleModule::TobbleTimeline::TobbleTimelineGroupTypes;
    auto characters = GameServices::GameServicesHub::CharacterService();
    TobbleModule::Tobble* tobble = characters != nullptr ? characters->Tobble() : nullptr;
    if (tobble == nullptr || isCooldown || characters->IsKilled() || characters->IsFatalityPlaying() ||
        weaponReactionAnimation == nullptr) {
        return;
    }
    // Clearing the Idle bits leaves 0 only if the current group holds nothing else, so a timeline
    // of another group is not interrupted.
    const int otherGroups =
        static_cast<int>(tobble->CurrentTimelineGroupType()) & ~static_cast<int>(Groups::Idle);
    // A character without a state machine counts as Dead and so fails the state test below.
    const TobbleStates state =
        tobble->TobbleFsm() != nullptr ? tobble->TobbleFsm()->SelectedNode() : TobbleStates::Dead;
    if (otherGroups != 0 || (state != TobbleStates::Idle && state != TobbleStates::JustGrounded)) {
        return;
    }
    const float bodyX = tobble->BodyPosition().x;
    const float offset = bodyX - GetTransform().Position().x;
    // Only the x distance counts and the limit is exclusive: at the default 10, an offset of 10
    // does nothing. The negated test also rejects a NaN offset.
    if (!(std::fabs(offset) < minAvoidanceDistance) || !tobble->IsStayOnGround()) {
        return;
    }
    const float room = offset > 0.0f ? Environment::SceneBounds::RightX() - bodyX
                                     : bodyX - Environment::SceneBounds::LeftX();
    // With the area at 0, the body at 3 and the right bound at 20, the room is 17 and the side 3:
    // right. With the bound at 7 the room is 4, below the default 5, so the side is -3: left. An
    // offset of 0 takes the left timeline.
    const float side = SideValue(offset, room, minWallDistance);
    const std::shared_ptr<engine::TimelineAsset>& timeline =
        side > 0.0f ? weaponReactionAnimation->rightSideTimeline : weaponReactionAnimation->leftSideTimeline;
    if (timeline != nullptr) {
        // The state may still be JustGrounded here, so Idle is forced before a timeline of the
        // Idle group starts.
        tobble->ForceState(TobbleStates::Idle);
        tobble->PlayAnimation(timeline, Groups::Idle, false);
        isCooldown = true;
        engine::Tweens::DelayedCall(
            static_cast<float>(timeline->Duration()), [this] { isCooldown = false; }, true)
            ->SetId(engine::TweenId(this));
    } else {
        // Without a body timeline there is no cooldown either: the face would start on every frame.
        return;
    }
    TobbleModule::TobbleFace* face = tobble->Face();
    // A face that is not Silent keeps what it is doing; the body has already started its jump by
    // then.
    if (face != nullptr && face->CurrentStateType() == TobbleModule::TobbleFace::FaceStateTypes::Silent &&
        weaponReactionAnimation->faceReactionTimeline != nullptr) {
        face->PlayAnimation(weaponReactionAnimation->faceReactionTimeline, false);
    }
}

}  // namespace Game::Weapons::Misc
