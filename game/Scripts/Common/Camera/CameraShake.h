#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/ControlLoopBehaviour.h"
#include "game/Scripts/Common/Camera/CamShakeSettings.h"
#include "game/Scripts/Common/Camera/ICameraShake.h"

namespace Common::Camera {

// Shakes the game's main camera around the position the camera controller last set; the strength
// falls from 1 to 0 at the shake's loss per second (or stays 1 for an endless shake).
class CameraShake : public Basement::ZuvekFramework::AppEngine::ControlLoopBehaviour, public ICameraShake {
public:
    CameraShake();

    void ShakeOnce(const CamShakeSettings& settings);
    void ShakeOnce(float time, float amplitude, float frequency) override;
    void EnableShake(float amplitude, float frequency) override;
    void SetAxisMultiplier(float x, float y) override { axisMult = engine::Vector2(x, y); }
    void StopShake();
    void PauseShake(bool pause) override;
    void Drop() override;

    void CustomUpdate();

    static engine::Vector3 InitPosition();
    float Strength() const { return currentDecrease; }
    float StrengthLoss() const { return currentDecreaseSpeed; }
    engine::Vector2 AxisMultiplier() const { return axisMult; }
    float PhaseOffset() const { return phaseOffset; }

private:
    engine::Ref<engine::Transform> cameraTransform;
    float amplitude = 0.0f;
    float frequency = 0.0f;
    float phaseOffset = 1.0f;
    engine::Vector2 axisMult{1.0f, 0.0f};
    float currentDecrease = 0.0f;
    float currentDecreaseSpeed = 0.0f;
};

}  // namespace Common::Camera
