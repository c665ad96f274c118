/*
 * Pushes one part on each processed frame while the clip plays. Play resets the elapsed time, each
 * frame adds its delta, and the elapsed share of the clip's duration picks the curve values that
 * scale the force.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Force2DBehaviour.h"

#include "engine/anim/timeline/Playable.h"
#include "engine/base/Random.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/TobbleParts.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

void Force2DBehaviour::OnBehaviourPlay(engine::Playable, const engine::FrameData&) {
    time = 0.0f;
}

void Force2DBehaviour::ProcessFrame(engine::Playable playable, const engine::FrameData& info,
                                    engine::Object*) {
    Parts::TobbleSkeletonPart* part = Common::TobbleParts::Part(TobbleObject(), Part);
    if (part == nullptr || (part->Welded && !ApplyOnWelded)) {
        return;
    }
    engine::Vector2 force = Force;
    switch (DirectionX) {
        case Directions::Unchanged:
            break;
        case Directions::LeftOrRight:
            // The sign is redrawn on each frame, so the push can flip within one clip; a draw of
            // 0.7 gives 1.4 and so -Force.x.
            force.x = 2.0f * engine::Random::Value() > 1.0f ? -Force.x : Force.x;
            break;
        case Directions::Selected:
            force.x = Force.x * part->selectedDirection;
            break;
        case Directions::SelectedAround:
            // Replaces both axes, so Force is ignored in this mode, its y included.
            force = part->selectedAroundDirection * ForceSelectedAround;
            break;
    }
    time += static_cast<float>(info.deltaTime);
    const double duration = playable.IsValid() ? playable.GetDuration() : 0.0;
    // Half a second into a two-second clip gives 0.25. Without a positive duration the curves stay
    // at their value for 0.
    const float progress = duration > 0.0 ? static_cast<float>(time / duration) : 0.0f;
    part->ApplyForce(
        engine::Vector2(force.x * curveX.Evaluate(progress), force.y * curveY.Evaluate(progress)),
        engine::ForceMode2D::Force);
}

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts
