/*
 * Runs two linear tweens of equal length on the trigger's transform, one for rotation and one for
 * position, and keeps their handles so that they can be stopped together. Starting records the
 * local x and y that stopping later restores. Starting, stopping and destruction all go through
 * Cancel, so at most one pair of tweens is held at a time.
 */
#include "game/Scripts/Game/Weapons/Timelines/WeaponTriggerClampAnimation.h"

#include "engine/async/Ease.h"
#include "engine/async/Tweens.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"

namespace Game::Weapons::Timelines {

WeaponTriggerClampAnimation::~WeaponTriggerClampAnimation() {
    Cancel();
}

void WeaponTriggerClampAnimation::StartAnimation() {
    engine::GameObject* trigger = triggerObject.Get();
    if (trigger == nullptr) {
        return;
    }
    engine::Transform& transform = trigger->GetTransform();
    startPosition = engine::Vector2(transform.LocalPosition().x, transform.LocalPosition().y);
    Cancel();
    rotation =
        engine::Tweens::LocalRotate(&transform, engine::Vector3(0.0f, 0.0f, targetAngle), AnimationTime)
            ->SetEase(engine::Ease::Linear);
    move = engine::Tweens::LocalMove(&transform, engine::Vector3(targetPosition.x, targetPosition.y, 0.0f),
                                     AnimationTime)
               ->SetEase(engine::Ease::Linear);
}

void WeaponTriggerClampAnimation::StopAnimation() {
    // The tweens are killed before the pose is written, since one still playing would overwrite
    // the restored pose.
    Cancel();
    if (engine::GameObject* trigger = triggerObject.Get()) {
        trigger->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
        trigger->GetTransform().SetLocalPosition(engine::Vector3(startPosition.x, startPosition.y, 0.0f));
    }
}

// True while either tween plays. Before a start and after Cancel both handles are null, which
// gives false.
bool WeaponTriggerClampAnimation::IsAnimating() const {
    return (rotation != nullptr && rotation->IsPlaying()) || (move != nullptr && move->IsPlaying());
}

void WeaponTriggerClampAnimation::Cancel() {
    for (engine::TweenPtr* tween : {&rotation, &move}) {
        if (*tween != nullptr) {
            (*tween)->Kill();
            *tween = nullptr;
        }
    }
}

void WeaponTriggerClampAnimation::ListRefs(engine::RefVisitor& refs) {
    refs(triggerObject);
}

}  // namespace Game::Weapons::Timelines
