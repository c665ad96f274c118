#pragma once

#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/scene/ComponentT.h"

namespace Game::Weapons::SlowMotion {

// The scene's one slow motion: slows the game's time scale and the physics step alike (so physics
// keeps its steps per real second) for a span of game time, then restores scale 1 and the step.
class SlowMotionController final : public engine::ComponentT<SlowMotionController> {
public:
    SlowMotionController() = default;
    SlowMotionController(const SlowMotionController& other)
        : engine::ComponentT<SlowMotionController>(other) {}

    // The controller made last and still alive, or nullptr.
    static SlowMotionController* Instance();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Time scale s for d seconds of game time (at 0.05, 0.1 s lasts 2 real seconds). A slow motion
    // started while one runs replaces its end: only the latest end restores, and it restores the
    // step that was in force before the first. A scale of 0 or below is refused with a warning.
    void SlowMotion(float timeScale, float duration);
    bool IsSlowed() const noexcept { return _slowed; }

private:
    engine::Routine RestoreAfter(float duration);
    void Restore();

    float _fixedDeltaTime = 0.0f;  // the physics step before the running slow motion
    bool _slowed = false;
    engine::RoutineHandle _restore;
};

// A weapon's trigger: the scene's slow motion with its own scale and game-time duration.
class WeaponSlowMotion final : public engine::ComponentT<WeaponSlowMotion> {
public:
    WeaponSlowMotion() = default;
    WeaponSlowMotion(const WeaponSlowMotion& other)
        : engine::ComponentT<WeaponSlowMotion>(other),
          SlowMotionDuration(other.SlowMotionDuration),
          SlowMotionTimeScale(other.SlowMotionTimeScale) {}

    // Bound to the weapon's events; nothing without a controller in the scene.
    void SlowMotion();

    float SlowMotionDuration = 0.1f;
    float SlowMotionTimeScale = 0.05f;
};

}  // namespace Game::Weapons::SlowMotion
