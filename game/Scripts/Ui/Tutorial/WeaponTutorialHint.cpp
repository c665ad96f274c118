/*
 * Plays one skeleton animation in a loop, or several in endless rotation. SetSkeletonAnimation
 * stops the previous sequence and either loops a single name directly or fills currentAnimations
 * and calls PlayNext. PlayNext starts the front name and sets a timer that calls it again when the
 * animation ends. That timer is the only thing driving the rotation, so Drop and the destructor
 * cancel it.
 */
#include "game/Scripts/Ui/Tutorial/WeaponTutorialHint.h"

#include <exception>

#include "engine/anim/skeletal/Animation.h"
#include "engine/anim/skeletal/AnimationState.h"
#include "engine/anim/skeletal/TrackEntry.h"
#include "engine/base/Log.h"

namespace Ui::Tutorial {

using Basement::ZuvekFramework::AppEngine::Timer;

WeaponTutorialHint::WeaponTutorialHint(engine::GameObject* templateObject, engine::RectTransform* parent)
    : GUIBehaviour(templateObject, parent) {}

WeaponTutorialHint::~WeaponTutorialHint() {
    CancelRoutine();
}

void WeaponTutorialHint::Create() {
    GUIBehaviour::Create();
    CreateElementsMap("_");
    engine::skeletal::SkeletonGraphic* skeleton = nullptr;
    if (TryGetElementComponent(SkeletonKey, skeleton) && skeleton != nullptr) {
        skeletonGraphic = skeleton;
    } else {
        engine::Log::Warning(std::string("[WeaponTutorialHint] no skeleton ") + SkeletonKey);
    }
}

void WeaponTutorialHint::CancelRoutine() {
    if (future) {
        // The member is emptied before the timer is dropped, so a repeated call finds nothing to
        // do.
        auto timer = std::move(future);
        future.reset();
        timer->Drop();
    }
}

void WeaponTutorialHint::SetSkeletonAnimation(const std::vector<std::string>& animations) {
    // The old timer goes first, or it would fire into the new list and cut its first animation
    // short.
    CancelRoutine();
    currentAnimations.clear();
    engine::skeletal::SkeletonGraphic* skeleton = skeletonGraphic.Get();
    engine::skeletal::AnimationState* state = skeleton != nullptr ? skeleton->GetAnimationState() : nullptr;
    // An empty list stops the rotation but leaves the animation now on the track as it is.
    if (state == nullptr || animations.empty()) {
        return;
    }
    // A single name loops on the track itself and needs no timer.
    if (animations.size() == 1) {
        try {
            state->SetAnimation(0, animations.front(), true);
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("[WeaponTutorialHint] ") + error.what());
        }
        return;
    }
    currentAnimations.assign(animations.begin(), animations.end());
    PlayNext();
}

void WeaponTutorialHint::PlayNext() {
    future.reset();
    engine::skeletal::SkeletonGraphic* skeleton = skeletonGraphic.Get();
    engine::skeletal::AnimationState* state = skeleton != nullptr ? skeleton->GetAnimationState() : nullptr;
    if (state == nullptr || currentAnimations.empty()) {
        return;
    }
    // A copy, not a reference, because pop_front destroys the element. The name then moves to the
    // back: from a, b, c it plays a and leaves b, c, a.
    const std::string name = currentAnimations.front();
    currentAnimations.pop_front();
    currentAnimations.push_back(name);
    engine::skeletal::TrackEntry* entry = nullptr;
    try {
        entry = state->SetAnimation(0, name, false);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[WeaponTutorialHint] ") + error.what());
        // No timer is set after a failure, so the rotation stops here until SetSkeletonAnimation
        // is called again.
        return;
    }
    // A zero-length animation would spin: wait at least a frame's worth.
    const float wait = entry != nullptr && entry->AnimationEnd() > 0.0f ? entry->AnimationEnd() : 0.02f;
    // Started without looping, an animation whose end is at 1.5 s hands over to the next after 1.5
    // s.
    future = Timer::Create(wait, engine::Delegate<void()>([this] { PlayNext(); }), this, true);
}

std::string WeaponTutorialHint::CurrentAnimation() const {
    const engine::skeletal::SkeletonGraphic* skeleton = skeletonGraphic.Get();
    const engine::skeletal::AnimationState* state =
        skeleton != nullptr ? skeleton->GetAnimationState() : nullptr;
    // Reads track 0, the one both playing paths use; the name is empty when nothing is on it.
    const engine::skeletal::TrackEntry* entry = state != nullptr ? state->GetCurrent(0) : nullptr;
    return entry != nullptr && entry->GetAnimation() != nullptr ? entry->GetAnimation()->Name()
                                                                : std::string();
}

void WeaponTutorialHint::Drop() {
    CancelRoutine();
    GUIBehaviour::Drop();
}

}  // namespace Ui::Tutorial
