#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsEnum.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/TobblePlayableBehaviour.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

// A continuous force on one part over the clip, shaped by the curves over the clip's time; its x
// is signed by DirectionX. Unchanged pushes with Force as authored.
class Force2DBehaviour
    : public engine::PlayableBehaviourT<Force2DBehaviour, Common::TobblePlayableBehaviour> {
public:
    enum class Directions { Unchanged = 0, LeftOrRight = 1, Selected = 2, SelectedAround = 3 };

    TobbleBodyPartsEnum Part = TobbleBodyPartsEnum::Body;
    engine::AnimationCurve curveX = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    engine::AnimationCurve curveY = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    engine::Vector2 Force;
    float ForceSelectedAround = 1000.0f;
    Directions DirectionX = Directions::Unchanged;
    bool ApplyOnWelded = false;

    float time = 0.0f;

    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
    void ProcessFrame(engine::Playable playable, const engine::FrameData& info,
                      engine::Object* playerData) override;
};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts
