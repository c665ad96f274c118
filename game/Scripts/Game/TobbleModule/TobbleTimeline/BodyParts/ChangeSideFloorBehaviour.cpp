/*
 * Paces a character left and right through one shared float. Graph start launches a background
 * sequence that keeps redrawing the side; each processed frame reads that side, turns it back at a
 * wall and copies it to the skeleton's parts. Graph stop cancels the sequence, so a start has to
 * come before any frame can find the body part.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/ChangeSideFloorBehaviour.h"

#include "engine/async/Tasks.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/TobbleParts.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

using Environment::SceneBounds;

// The copy gets its own float holding the same value, so two behaviours never steer each other.
// The token source is not copied: a copy has no sequence to cancel until its own OnGraphStart.
ChangeSideFloorBehaviour::ChangeSideFloorBehaviour(const ChangeSideFloorBehaviour& other)
    : PlayableBehaviourT(other),
      rangeToSide(other.rangeToSide),
      currentSide(std::make_shared<float>(*other.currentSide)),
      stopped(other.stopped),
      body(other.body) {}

void ChangeSideFloorBehaviour::OnGraphStart(engine::Playable) {
    // Each start needs a new source, because OnGraphStop disposes of the previous one.
    cancellationTokenSource = std::make_shared<engine::CancellationTokenSource>();
    body = Common::TobbleParts::Part(TobbleObject(), TobbleBodyPartsEnum::Body);
    stopped = false;
    Pace(currentSide, cancellationTokenSource->Token()).Forget("ChangeSideFloorBehaviour.Pace");
}

engine::Task<> ChangeSideFloorBehaviour::Pace(std::shared_ptr<float> side, engine::CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        *side = engine::Random::Value() < 0.5f ? -1.0f : 1.0f;
        const float wait = engine::Random::Range(StartDelayChangeDirection, EndDelayChangeDirection);
        try {
            // The draw is in seconds and the delay in milliseconds: 0.42 becomes about 420.
            co_await engine::Tasks::Delay(static_cast<int>(wait * 1000.0f), token);
        } catch (const engine::OperationCanceledException&) {
            // Cancelling during the wait is the normal way out, so the exception ends the sequence
            // here.
            co_return;
        }
    }
}

void ChangeSideFloorBehaviour::OnGraphStop(engine::Playable) {
    stopped = true;
    if (cancellationTokenSource != nullptr) {
        cancellationTokenSource->Cancel();
        cancellationTokenSource->Dispose();
        cancellationTokenSource.reset();
    }
}

void ChangeSideFloorBehaviour::ProcessFrame(engine::Playable, const engine::FrameData&, engine::Object*) {
    Tobble* tobble = TobbleObject();
    if (tobble == nullptr || tobble->Skeleton() == nullptr || body == nullptr ||
        body->Rigidbody() == nullptr) {
        return;
    }
    const engine::Vector2 position = body->Rigidbody()->Position();
    float side = *currentSide;
    const int wall = SceneBounds::ToWallDir(position, rangeToSide);
    // Only a side heading into the near wall is flipped: side -1 with wall -1 becomes 1, while
    // side 1 there is kept. The result is stored back, so the turn lasts until the next draw.
    if (side < 0.0f && wall == -1) {
        side = 1.0f;
    } else if (side > 0.0f && wall == 1) {
        side = -1.0f;
    }
    *currentSide = side;
    for (Parts::TobbleSkeletonPart* part : tobble->Skeleton()->Parts()) {
        part->selectedDirection = side;
    }
}

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts
