#pragma once

#include <memory>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/TobblePlayableBehaviour.h"

namespace engine {
class Rigidbody2D;
}
namespace Basement::ZuvekFramework::AppEngine {
class LoopTransit;
}

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

// Drives the puppet's target root on the physics step: its velocity follows the curves over the
// clip's duration (restarting at the end), scaled by direction; the velocity it had at the start is
// given back when the clip stops.
class MoveBehaviour : public engine::PlayableBehaviourT<MoveBehaviour, Common::TobblePlayableBehaviour> {
public:
    engine::Vector2 direction;
    engine::AnimationCurve curveX;
    engine::AnimationCurve curveY;

    float timer = 0.0f;
    float duration = 0.0f;
    std::shared_ptr<Basement::ZuvekFramework::AppEngine::LoopTransit> loopTransit;
    engine::Ref<engine::Rigidbody2D> targetRigidBody;
    engine::Vector2 startVelocity;

    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
    void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;
    void OnGraphStop(engine::Playable playable) override;
    // One fixed step of the move.
    void Step(float deltaTime);

private:
    void Move();
    void End();
};

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts
