/*
 * Steers gravity so that the character moves from one side of the scene to the next. OnGraphStart
 * finds the body and points currentSide down; each ProcessFrame handles grabbing and releasing,
 * then lets Turn choose the side and applies it. OnGraphStop resets gravity, which is shared
 * beyond this behaviour. The flags wasCaptured and wasInRange carry state between frames, so that
 * a grab or an approach to a side is acted on once.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/ChangeSideBehaviour.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/TobbleModule/Components/GravityHelper.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/TobbleParts.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

using Components::GravityHelper;
using Environment::SceneBounds;

void ChangeSideBehaviour::OnGraphStart(engine::Playable) {
    // OnGraphStop disposes of the source, so each start needs a new one.
    cancellationTokenSource = std::make_shared<engine::CancellationTokenSource>();
    body = Common::TobbleParts::Part(TobbleObject(), TobbleBodyPartsEnum::Body);
    currentSide = engine::Vector2(0.0f, -1.0f);
    stopped = false;
    switch (directionType) {
        case DirectionType::Clockwise:
            clockWiseSide = engine::Vector3(0.0f, 0.0f, 1.0f);
            break;
        case DirectionType::CounterClockWise:
            clockWiseSide = engine::Vector3(0.0f, 0.0f, -1.0f);
            break;
        case DirectionType::Random:
            clockWiseSide = engine::Vector3(0.0f, 0.0f, engine::Random::Value() > 0.5f ? -1.0f : 1.0f);
            break;
    }
}

void ChangeSideBehaviour::OnGraphStop(engine::Playable) {
    // The check lets a stop without a start, or a second stop, pass without harm.
    if (cancellationTokenSource != nullptr) {
        cancellationTokenSource->Cancel();
        cancellationTokenSource->Dispose();
        cancellationTokenSource.reset();
    }
    GravityHelper::ResetGravity();
    stopped = true;
}

void ChangeSideBehaviour::ProcessFrame(engine::Playable, const engine::FrameData&, engine::Object*) {
    Tobble* tobble = TobbleObject();
    if (tobble == nullptr || body == nullptr) {
        return;
    }
    const int held = tobble->GrabbedPartsCount();
    // The flag makes this run on the first frame of a grab only; that frame returns before gravity
    // is steered again.
    if (held == 1 && !wasCaptured) {
        wasCaptured = true;
        SwitchRagdoll(true);
        GravityHelper::ResetGravity();
        return;
    }
    if (held == 0 && wasCaptured) {
        // Clearing the range flag lets the next side within range turn gravity straight after the
        // release.
        wasInRange = false;
        wasCaptured = false;
        SwitchRagdoll(false);
    }
    currentSide = Turn();
    GravityHelper::SetGravityDirection(currentSide);
}

// Updates wasInRange as well as returning a side, so an extra call in the same frame could use up
// a turn.
engine::Vector2 ChangeSideBehaviour::Turn() {
    if (body == nullptr || body->Rigidbody() == nullptr) {
        return currentSide;
    }
    const engine::Vector2 position = body->Rigidbody()->Position();
    // The side is compared with a small tolerance. While gravity points down or up only walls are
    // candidates; otherwise only floor and roof are, so each turn is a quarter turn.
    const bool vertical = (currentSide - engine::Vector2(0.0f, -1.0f)).SqrMagnitude() < 1e-10f ||
                          (currentSide - engine::Vector2(0.0f, 1.0f)).SqrMagnitude() < 1e-10f;
    const engine::Vector2 candidate =
        vertical ? engine::Vector2(static_cast<float>(SceneBounds::ToWallDir(position, rangeToSide)), 0.0f)
                 : engine::Vector2(0.0f,
                                   static_cast<float>(SceneBounds::ToFloorAndRoofDir(position, rangeToSide)));
    // Zero means nothing is in range, which arms the next turn.
    if (candidate.SqrMagnitude() == 0.0f) {
        wasInRange = false;
        return currentSide;
    }
    engine::Vector2 side = currentSide;
    // Only the first frame in range turns. From (0, -1), a wall direction of 1 gives (1, 0). If
    // the body is still near the floor on the next frame, the candidate is (0, -1), but the flag
    // is set and (1, 0) stays until floor and roof are both out of range.
    if (!wasInRange) {
        side = candidate;
    }
    wasInRange = true;
    return side;
}

void ChangeSideBehaviour::SwitchRagdoll(bool value) {
    Tobble* tobble = TobbleObject();
    TobbleSkeleton* skeleton = tobble != nullptr ? tobble->Skeleton() : nullptr;
    if (skeleton == nullptr) {
        return;
    }
    const auto& grounded = tobble->GroundedParts();
    for (Parts::TobbleSkeletonPart* part : skeleton->Parts()) {
        const bool isGrounded =
            std::find(grounded.begin(), grounded.end(), part->PartType()) != grounded.end();
        if (!isGrounded) {
            part->ActivateRagdoll(value);
        } else if ((static_cast<int>(part->PartType()) & 11) != 0) {
            // The mask 11 covers bits 1, 2 and 8. A grounded part with any of them is switched off
            // whatever value says, while one with none, such as type 4, keeps its present state.
            part->ActivateRagdoll(false);
        }
    }
    const auto& grabbed = tobble->GrabbedParts();
    if (std::find(grabbed.begin(), grabbed.end(), TobbleBodyPartsEnum::Body) != grabbed.end()) {
        // Uses body without a check of its own; ProcessFrame has already returned if it is null.
        body->EnableStabilizeForces(value);
    }
}

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts
