/*
 * Takes over a rigidbody's velocity for the length of a clip. Play finds the puppet's root body,
 * saves its velocity and registers a fixed-update callback; each step then sets the velocity from
 * the curves. Pause or graph stop removes the callback and restores the saved velocity.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/MoveBehaviour.h"

#include "engine/anim/timeline/Playable.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Transit/LoopTransit.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::TobbleTimeline::BodyParts {

using Basement::ZuvekFramework::AppEngine::Loops;
using Basement::ZuvekFramework::AppEngine::LoopTransit;

void MoveBehaviour::OnBehaviourPlay(engine::Playable playable, const engine::FrameData&) {
    // A repeated play while running is ignored; otherwise the curve-driven velocity would be saved
    // as the one to restore.
    if (loopTransit != nullptr) {
        return;
    }
    duration = static_cast<float>(playable.GetDuration());
    timer = 0.0f;
    Tobble* tobble = TobbleObject();
    auto* puppet = tobble != nullptr ? tobble->PuppetDataComponent() : nullptr;
    engine::Transform* root = puppet != nullptr ? puppet->TargetRoot.Get() : nullptr;
    targetRigidBody = root != nullptr ? root->GetGameObject().GetComponent<engine::Rigidbody2D>() : nullptr;
    if (targetRigidBody == nullptr) {
        return;
    }
    startVelocity = targetRigidBody->Velocity();
    loopTransit = std::make_shared<LoopTransit>();
    loopTransit->LoopOn(Loops::FIXED_UPDATE, LoopTransit::Action(this, &MoveBehaviour::Move), false);
}

void MoveBehaviour::Move() {
    Step(engine::Time::FixedDeltaTime());
}

void MoveBehaviour::Step(float deltaTime) {
    engine::Rigidbody2D* body = targetRigidBody.Get();
    // The body is fetched again on each step because it may be gone by now; the duration test also
    // guards the division below.
    if (body == nullptr || duration <= 0.0f) {
        return;
    }
    timer += deltaTime;
    // The overshoot is dropped: with a duration of 1, a timer reaching 1.01 restarts at 0, not
    // 0.01.
    if (timer >= duration) {
        timer = 0.0f;
    }
    const float progress = timer / duration;
    body->SetVelocity(
        engine::Vector2(curveX.Evaluate(progress) * direction.x, curveY.Evaluate(progress) * direction.y));
}

// Reached from both pause and graph stop; the second call finds no loop and leaves the body alone.
void MoveBehaviour::End() {
    if (loopTransit == nullptr) {
        return;
    }
    // Dropped before the velocity is restored, so that no further step replaces it.
    loopTransit->Drop();
    loopTransit.reset();
    if (engine::Rigidbody2D* body = targetRigidBody.Get()) {
        body->SetVelocity(startVelocity);
    }
}

void MoveBehaviour::OnBehaviourPause(engine::Playable, const engine::FrameData&) {
    End();
}

void MoveBehaviour::OnGraphStop(engine::Playable) {
    End();
}

}  // namespace Game::TobbleModule::TobbleTimeline::BodyParts
