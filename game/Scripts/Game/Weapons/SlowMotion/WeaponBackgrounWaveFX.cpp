/*
 * Plays a one-shot distortion on a sprite: Start launches a routine that waits, evaluates the
 * curve, scales the value and writes it to the renderer, step by step, then destroys the whole
 * game object, not just this component.
 */
#include "game/Scripts/Game/Weapons/SlowMotion/WeaponBackgrounWaveFX.h"

#include "engine/async/Routines.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace Game::Weapons::SlowMotion {

void WeaponBackgrounWaveFX::Awake() {
    if (!_sRenderer) {
        _sRenderer = GetGameObject().GetComponent<engine::SpriteRenderer>();
    }
}

void WeaponBackgrounWaveFX::Start() {
    StartFx();
}

void WeaponBackgrounWaveFX::StartFx() {
    engine::Routines::Start(this, Wave());
}

void WeaponBackgrounWaveFX::SetDistortion(float factor) {
    _matBlock.Clear();
    _matBlock.SetFloat("_Intensity", factor);
    if (engine::SpriteRenderer* renderer = _sRenderer.Get()) {
        renderer->SetPropertyBlock(_matBlock);
    }
}

engine::Routine WeaponBackgrounWaveFX::Wave() {
    // In single precision: 0.3 s gives 10 steps.
    const int steps = static_cast<int>(time / StepSeconds);
    // The curve is read at i / steps, so with 10 steps it runs from 0 to 0.9 and not to 1. A time
    // below 0.03 gives no steps, and the object is destroyed without a wait.
    for (int i = 0; i < steps; ++i) {
        co_await engine::WaitForSeconds(StepSeconds);
        SetDistortion(fxScale *
                      distortionFactorAnim.Evaluate(static_cast<float>(i) / static_cast<float>(steps)));
    }
    engine::Object::Destroy(&GetGameObject());
}

}  // namespace Game::Weapons::SlowMotion
