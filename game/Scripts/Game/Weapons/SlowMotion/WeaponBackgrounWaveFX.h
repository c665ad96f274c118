#pragma once

#include "engine/async/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"

namespace Game::Weapons::SlowMotion {

// A distortion wave over the background: in steps of 0.03 s of game time over `time` it sets the
// sprite's "_Intensity" from its curve, through one reused property block, then destroys its object.
class WeaponBackgrounWaveFX final : public engine::ComponentT<WeaponBackgrounWaveFX> {
public:
    static constexpr float StepSeconds = 0.03f;

    WeaponBackgrounWaveFX() = default;
    WeaponBackgrounWaveFX(const WeaponBackgrounWaveFX& other)
        : engine::ComponentT<WeaponBackgrounWaveFX>(other),
          distortionFactorAnim(other.distortionFactorAnim),
          time(other.time),
          fxScale(other.fxScale) {}

    void Awake() override;
    void Start() override;

    void StartFx();
    void SetDistortion(float factor);

    engine::AnimationCurve distortionFactorAnim;
    float time = 0.0f;
    float fxScale = 1.0f;

private:
    engine::Routine Wave();

    engine::Ref<engine::SpriteRenderer> _sRenderer;
    engine::MaterialPropertyBlock _matBlock;
};

}  // namespace Game::Weapons::SlowMotion
