/*
 * Pushes the selected body parts of a character back and forth while a timeline clip plays.
 * OnBehaviourPlay restarts the clock and derives the period, ProcessFrame adds up frame time, and
 * once a period has passed it sends one impulse and flips the direction for the next.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/PartShakeBehaviour.h"

#include <cmath>

#include "engine/anim/timeline/FrameData.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

void PartShakeBehaviour::OnBehaviourPlay(engine::Playable, const engine::FrameData&) {
    time = 0.0f;
    dir = 1.0f;
    period = Frequency != 0.0f ? 1.0f / Frequency : 0.0f;
}

void PartShakeBehaviour::ProcessFrame(engine::Playable, const engine::FrameData& info, engine::Object*) {
    time += static_cast<float>(info.deltaTime);
    // A period of 0 (or below) would fire for ever within one frame: it never fires.
    if (period > 0.0f && time >= period) {
        Impulse();
        dir = -dir;
        // Subtracting the period, not zeroing the clock, keeps the overshoot: at period 0.1 and
        // time 0.13, 0.03 carries over.
        time -= period;
    }
}

void PartShakeBehaviour::Impulse() {
    Tobble* tobble = TobbleObject();
    TobbleSkeleton* skeleton = tobble != nullptr ? tobble->Skeleton() : nullptr;
    if (skeleton == nullptr) {
        return;
    }
    const float radians = ShakeAxisAngle * 3.14159265358979f / 180.0f;
    const engine::Vector2 impulse(Amplitude * dir * std::cos(radians), Amplitude * dir * std::sin(radians));
    for (Parts::TobbleSkeletonPart* part : skeleton->GetPartsByFlags(TobbleParts)) {
        if ((part->Welded && !ApplyOnWelded) || (part->Holded && !ApplyOnHolded)) {
            continue;
        }
        if (engine::Rigidbody2D* body = part->Rigidbody()) {
            // The factor of mass cancels out in the impulse, so heavy and light parts gain the
            // same velocity.
            body->AddForce(impulse * body->Mass(), engine::ForceMode2D::Impulse);
        }
    }
}

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts
