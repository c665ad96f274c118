/*
 * Moves the game camera along sine waves around the position that CameraController last published.
 * Starting a shake only sets amplitude, frequency, strength and loss per second; CustomUpdate then
 * lowers the strength and writes the camera position on each UPDATE pass. There is a single set of
 * these values, so a new shake replaces the running one instead of adding to it. When the strength
 * reaches zero, the camera is put back once and then left alone.
 */
#include "game/Scripts/Common/Camera/CameraShake.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Common/Camera/CameraController.h"
#include "game/Scripts/Game/Environment/EnvironmentBoundsBase.h"

namespace Common::Camera {

using Basement::ZuvekFramework::AppEngine::Loops;

CameraShake::CameraShake() {
    if (engine::Camera* camera = Game::Environment::EnvironmentBoundsBase::GameCamera()) {
        cameraTransform = &camera->GetTransform();
    }
    LoopOn(
        Loops::UPDATE, [this] { CustomUpdate(); }, false);
    Initialize();
    Play();
}

engine::Vector3 CameraShake::InitPosition() {
    return CameraController::LastValidCameraPosition();
}

void CameraShake::ShakeOnce(const CamShakeSettings& settings) {
    // The axis weights are taken over even when the duration is not positive and no new shake
    // starts.
    axisMult = settings.AxisMultiplier();
    if (settings.ShakeDuration() > 0.0f) {
        amplitude = settings.ShakeAmplitude();
        frequency = settings.ShakeFrequency();
        currentDecrease = 1.0f;
        // The loss is the inverse of the duration: 0.5 seconds gives 2 per second, so the strength
        // is 0.5 after 0.25 seconds.
        currentDecreaseSpeed = 1.0f / settings.ShakeDuration();
    }
}

void CameraShake::ShakeOnce(float time, float shakeAmplitude, float shakeFrequency) {
    if (time <= 0.0f) {
        return;
    }
    amplitude = shakeAmplitude;
    frequency = shakeFrequency;
    currentDecrease = 1.0f;
    currentDecreaseSpeed = 1.0f / time;
}

void CameraShake::EnableShake(float shakeAmplitude, float shakeFrequency) {
    amplitude = shakeAmplitude;
    frequency = shakeFrequency;
    currentDecrease = 1.0f;
    // With no loss the strength stays at 1, so the shake runs until StopShake ends it or ShakeOnce
    // replaces it with a decaying one.
    currentDecreaseSpeed = 0.0f;
}

void CameraShake::StopShake() {
    currentDecrease = 0.0f;
    currentDecreaseSpeed = 0.0f;
    if (cameraTransform) {
        cameraTransform->SetPosition(InitPosition());
    }
}

void CameraShake::PauseShake(bool pause) {
    // Keeps a dropped shake from being started again through Play.
    if (dropped()) {
        return;
    }
    if (pause) {
        Pause();
    } else {
        Play();
    }
}

void CameraShake::Drop() {
    // Only the first drop may move the camera; a repeated one must not disturb it.
    if (!dropped()) {
        StopShake();
    }
    ControlLoopBehaviour::Drop();
}

void CameraShake::CustomUpdate() {
    if (currentDecrease <= 0.0f) {
        return;
    }
    currentDecrease -= currentDecreaseSpeed * engine::Time::DeltaTime();
    if (currentDecrease < 0.0f) {
        currentDecrease = 0.0f;
    }
    if (currentDecrease > 1.0f) {
        currentDecrease = 1.0f;
        return;
    }
    // The clamp above makes this exact comparison reliable. It is reached once per shake, since
    // the next update returns at the top.
    if (currentDecrease == 0.0f) {
        currentDecreaseSpeed = 0.0f;
        if (cameraTransform) {
            cameraTransform->SetPosition(InitPosition());
        }
        return;
    }
    if (!cameraTransform) {
        return;
    }
    // Strength 0.5 and amplitude 0.4 give a swing of at most 0.2 on an axis of weight 1. The
    // cosine inside the y sine shifts its phase over time, so with both axes in use the path is
    // not a straight line. The z of the centre is kept.
    const float s = currentDecrease * amplitude;
    const float t = engine::Time::GameTime();
    const float wt = frequency * t;
    const engine::Vector3 init = InitPosition();
    cameraTransform->SetPosition(
        engine::Vector3(init.x + axisMult.x * s * std::sin(wt),
                        init.y + axisMult.y * s * std::sin(wt + phaseOffset * std::cos(wt)), init.z));
}

}  // namespace Common::Camera
