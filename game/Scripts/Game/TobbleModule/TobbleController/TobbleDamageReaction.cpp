/*
 * Answers a hit with a face reaction and then a body timeline. Play passes the hit to the face and
 * calls PlayBody, which draws an animation and sets isBodyAnimationDisabled as a lock. A timer or
 * the ground watch clears that lock, so a hit arriving in between still moves the face but starts
 * no new body animation. The face takes its damage type from the weapon configuration, the body
 * takes it from the controller's LastDamageType, so both must describe the same hit.
 */
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageReaction.h"

#include <vector>

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsm.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleHelper.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleAnimationUtils.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"

namespace Game::TobbleModule {

using Basement::ZuvekFramework::AppEngine::Timer;

// The owner is dereferenced without a null check throughout, so it must be non-null and outlive
// this object.
TobbleDamageReaction::TobbleDamageReaction(Tobble* owner) : tobble(owner) {}

// The check avoids a second Drop after an explicit one. A virtual call from a destructor runs this
// class's own version, not that of a derived class.
TobbleDamageReaction::~TobbleDamageReaction() {
    if (!dropped()) {
        Drop();
    }
}

std::optional<TobbleDamageReaction::Animation> TobbleDamageReaction::GetDamageReactionAnimation(
    const Tobble& tobble, ::DamageTypes type) {
    // A missing configuration gives the same empty result as a draw that finds nothing, and
    // PlayBody treats both as no body reaction.
    const auto config = tobble.ConfigsContainer().TobbleAnimationsConfig().Get();
    return config != nullptr ? config->GetDamageReactionAnimation(type) : std::nullopt;
}

void TobbleDamageReaction::Play(DamageReceiver::IDamageSource& damageSource,
                                const std::shared_ptr<WeaponConfig>& weaponConfig,
                                Components::TobbleSkeletonPartDataComponent* partData) {
    if (TobbleFace* face = tobble->Face()) {
        // Without a weapon or its damage configuration the face still reacts, using the Default
        // type.
        const auto& damage = weaponConfig != nullptr ? weaponConfig->DamageConfig() : nullptr;
        face->PlayDamageReaction(damage != nullptr ? damage->DamageType() : ::DamageTypes::Default,
                                 damageSource.GetDamagePos(), partData, false);
    }
    PlayBody();
}

std::shared_ptr<engine::TimelineAsset> TobbleDamageReaction::AnimationTimeline() const {
    if (!currentBodyAnimation) {
        return nullptr;
    }
    auto right = currentBodyAnimation->rightSideTimeline.Get();
    auto left = currentBodyAnimation->leftSideTimeline.Get();
    // Direction 1 returns the right side even if it is null; the left one is not used as a
    // substitute.
    if (left == nullptr || TobbleHelper::GetAnimationDirection(*tobble) == 1) {
        return right;
    }
    return left;
}

void TobbleDamageReaction::PlayBody() {
    if (isBodyAnimationDisabled) {
        return;
    }
    // A forced timeline keeps control of the body, so the hit must not start another animation
    // over it.
    if (FSM::TobbleFsm* fsm = tobble->TobbleFsm();
        fsm != nullptr && fsm->SelectedNode() == FSM::TobbleStates::ForcedTimeline) {
        return;
    }
    const auto* controller = tobble->DamageController();
    const ::DamageTypes type = controller != nullptr ? controller->LastDamageType : ::DamageTypes::Default;
    auto animation = GetDamageReactionAnimation(*tobble, type);
    // These exits come before the lock is set, so a hit without a usable animation does not block
    // the next one.
    if (!animation || (animation->needStayOnTheGround && !tobble->IsStayOnGround())) {
        return;
    }
    currentBodyAnimation = std::move(animation);
    isBodyAnimationDisabled = true;
    auto timeline = AnimationTimeline();
    // Covers all repeats: a 0.5 s timeline played 3 times gives 1.5 s, and with a delay of 0.2 s
    // the lock lasts 1.7 s. Without a timeline the length is 0 and only the delay remains.
    const float length = static_cast<float>(timeline != nullptr ? timeline->Duration() : 0.0) *
                         static_cast<float>(currentBodyAnimation->repeatCount);
    Timer::Create(
        currentBodyAnimation->delayBetweenTimelines + length, [this] { isBodyAnimationDisabled = false; },
        this, true);
    // The watch of an earlier reaction would otherwise be able to unlock and stop the one starting
    // now.
    if (checkingGroundedFuture != nullptr) {
        checkingGroundedFuture->Cancel();
        checkingGroundedFuture.reset();
    }
    if (currentBodyAnimation->needStayOnTheGround && tobble->IsGrounded(true)) {
        Tobble* owner = tobble;
        // The callback ends the reaction early: it releases the lock before the timer does, then
        // stops the timeline group. It captures this as a raw pointer, which is why Drop has to
        // cancel the future.
        checkingGroundedFuture = tobble->StartCheckingGrounded(length, [this, owner] {
            isBodyAnimationDisabled = false;
            owner->StopAnimation(TobbleTimeline::TobbleTimelineGroupTypes::DamageReaction);
            TobbleAnimationUtils::ActivateBodySpine(*owner, false, false);
        });
    }
    tobble->PlayAnimation(timeline, TobbleTimeline::TobbleTimelineGroupTypes::DamageReaction, false);
}

void TobbleDamageReaction::Drop() {
    if (dropped()) {
        return;
    }
    // Cancelled before the base class is dropped, so the callback cannot reach an object that is
    // being torn down.
    if (checkingGroundedFuture != nullptr) {
        checkingGroundedFuture->Cancel();
        checkingGroundedFuture.reset();
    }
    DroppableItemBase::Drop();
}

}  // namespace Game::TobbleModule
