/*
 * Runs weapon timelines as coroutines that start a director and then wait until it is no longer
 * playing. The exit path first waits for the enter timeline, so the two do not overlap.
 */
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitchAnimation.h"

#include <utility>

#include "engine/async/Tasks.h"

namespace Game::Weapons::WeaponSwitch {

namespace {

bool IsPlaying(const engine::Ref<engine::PlayableDirector>& director) {
    // A Ref whose director was destroyed tests false, so it reads as not playing and ends the
    // wait.
    return director && director->State() == engine::PlayState::Playing;
}

}  // namespace

engine::Task<> WeaponSwitchAnimation::PlayEnterAnimation() {
    return PlayAnimation(EnterAnimation);
}

engine::Task<> WeaponSwitchAnimation::PlayExitAnimation() {
    // The component may be gone once the task waits: everything after the first wait uses copies.
    engine::Ref<engine::PlayableDirector> enter = EnterAnimation;
    engine::Ref<engine::PlayableDirector> exit = ExitAnimation;
    PreExitEvent.Invoke();
    co_await WaitForEnd(std::move(enter));
    co_await PlayAnimation(std::move(exit));
}

engine::Task<> WeaponSwitchAnimation::PlayAnimation(engine::Ref<engine::PlayableDirector> director) {
    if (!director) {
        co_return;
    }
    director->Play();
    co_await WaitForEnd(std::move(director));
}

engine::Task<> WeaponSwitchAnimation::WaitForEnd(engine::Ref<engine::PlayableDirector> director) {
    // A director that is already idle finishes without waiting for an update.
    if (!IsPlaying(director)) {
        co_return;
    }
    const auto ended = [director] { return !IsPlaying(director); };
    co_await engine::Tasks::WaitUntil(ended);
}

}  // namespace Game::Weapons::WeaponSwitch
