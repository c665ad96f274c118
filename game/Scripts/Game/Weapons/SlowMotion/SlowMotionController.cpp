/*
 * Slows the game for a span and then hands normal speed back. SlowMotion saves the physics step,
 * scales it and starts a routine; Restore, reached from that routine, from disabling or from
 * destruction, undoes both changes. The flag _slowed marks that a saved step is held.
 * WeaponSlowMotion finds the controller through a static reference set in Awake.
 */
#include "game/Scripts/Game/Weapons/SlowMotion/SlowMotionController.h"

#include <string>

#include "engine/async/Routines.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Time.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"

namespace Game::Weapons::SlowMotion {

namespace {

engine::Ref<SlowMotionController>& Current() {
    static engine::Ref<SlowMotionController> current;
    return current;
}

}  // namespace

SlowMotionController* SlowMotionController::Instance() {
    return Current().Get();
}

void SlowMotionController::Awake() {
    Current() = this;
}

void SlowMotionController::OnDisable() {
    // Its routine ends with it: a slow motion must not outlive the controller that would end it.
    Restore();
}

void SlowMotionController::OnDestroy() {
    Restore();
    if (Current().Get() == this) {
        Current() = nullptr;
    }
}

void SlowMotionController::SlowMotion(float timeScale, float duration) {
    // Written as a negated test so that NaN is refused too.
    if (!(timeScale > 0.0f)) {
        Modules::General::CustomDebug::LogWarning("SlowMotionController: time scale " +
                                                  std::to_string(timeScale) +
                                                  " is not positive; no slow motion");
        return;
    }
    // Only the first of overlapping slow motions saves the step; a later one would save the scaled
    // value, 0.001 instead of 0.02 at scale 0.05, and physics would stay at it.
    if (!_slowed) {
        _fixedDeltaTime = engine::Time::FixedDeltaTime();
        _slowed = true;
    }
    engine::Routines::Stop(_restore);
    engine::Time::SetTimeScale(timeScale);
    engine::Time::SetFixedDeltaTime(_fixedDeltaTime * engine::Time::TimeScale());
    _restore = engine::Routines::Start(this, RestoreAfter(duration));
}

engine::Routine SlowMotionController::RestoreAfter(float duration) {
    co_await engine::WaitForSeconds(duration);
    Restore();
}

void SlowMotionController::Restore() {
    // Disabling and destruction both call this; without the check, a controller that never slowed
    // anything would set the step to its initial 0.
    if (!_slowed) {
        return;
    }
    _slowed = false;
    engine::Routines::Stop(_restore);
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetFixedDeltaTime(_fixedDeltaTime);
}

void WeaponSlowMotion::SlowMotion() {
    if (SlowMotionController* controller = SlowMotionController::Instance()) {
        controller->SlowMotion(SlowMotionTimeScale, SlowMotionDuration);
    }
}

}  // namespace Game::Weapons::SlowMotion
