/*
 * Pushes nearby explosives sideways once, on entry, then waits for the kick animation to end.
 * kickTimeline decides how long the state lasts: Kick sets it when it has an animation to play,
 * Update clears it when nothing plays any more, and while it is set only a knock-out, damage or a
 * grab can end the state. With nothing to kick it stays null and the next check goes to InAir.
 */
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateKickExplosive.h"

#include "engine/physics2d/Rigidbody2D.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::FSM {

void TobbleStateKickExplosive::OnEnter(TobbleStates /*from*/) {
    BlockSleep();
    std::vector<NearExplosive> near;
    auto* data = Owner().DataComponent();
    // Without a data component or a detector the list stays empty, and Kick then does nothing.
    if (auto* detector = data != nullptr ? data->explosiveDetector.Get() : nullptr) {
        for (const auto& [explosive, side] : detector->NearExplosives()) {
            auto* component = dynamic_cast<engine::Component*>(explosive.Get());
            if (component != nullptr) {
                // The body may be null when no parent has one; Kick skips such an entry.
                near.push_back(
                    {component->GetComponentInParent<engine::Rigidbody2D>(), static_cast<int>(side)});
            }
        }
    }
    Kick(near);
}

void TobbleStateKickExplosive::Kick(const std::vector<NearExplosive>& explosives) {
    const auto* config = AnimationsConfig();
    TimelinePtr chosen;
    for (const NearExplosive& explosive : explosives) {
        if (explosive.body == nullptr) {
            continue;
        }
        // Only the horizontal speed is replaced: on the right side, a velocity of (3, -4) becomes
        // (KickSpeed, -4).
        const float vy = explosive.body->Velocity().y;
        if (explosive.side == 2) {
            explosive.body->SetVelocity(engine::Vector2(KickSpeed, vy));
            chosen = config != nullptr ? config->KickRightAnimation().Get() : nullptr;
        } else if (explosive.side == 1) {
            explosive.body->SetVelocity(engine::Vector2(-KickSpeed, vy));
            chosen = config != nullptr ? config->KickLeftAnimation().Get() : nullptr;
        }
    }
    // Each explosive handled overwrites the choice. With sides 1 and then 2, both bodies are
    // pushed apart but only the right kick is played.
    if (chosen != nullptr) {
        kickTimeline = chosen;
        Owner().PlayAnimation(kickTimeline, TobbleTimelineGroupTypes::KickExplosive, false);
    }
}

void TobbleStateKickExplosive::Update(float dt) {
    TobbleFsmState::Update(dt);
    if (!Owner().IsPlayingAnimation()) {
        Owner().StopAnimation(TobbleTimelineGroupTypes::KickExplosive);
        kickTimeline = nullptr;
    }
}

void TobbleStateKickExplosive::OnExit(TobbleStates /*to*/) {
    UnblockSleep();
    // Still set only if the state is left before Update saw the animation end.
    if (kickTimeline != nullptr) {
        Owner().StopAnimation(TobbleTimelineGroupTypes::KickExplosive);
        kickTimeline = nullptr;
    }
}

std::optional<TobbleStates> TobbleStateKickExplosive::CheckTransition() {
    if (IsKnockedDown()) {
        return TobbleStates::Dead;
    }
    if (Damaged()) {
        return TobbleStates::InAir;
    }
    if (auto capture = CheckCapture()) {
        return capture;
    }
    if (kickTimeline != nullptr) {
        return std::nullopt;
    }
    return TobbleStates::InAir;
}

}  // namespace Game::TobbleModule::FSM
