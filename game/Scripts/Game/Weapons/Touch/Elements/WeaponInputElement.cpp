/*
 * Turns a finger inside a touch area into a value in 0..1 and, once the finger lifts, can carry
 * that value on to a target by a stepped correction. Touch and correction both feed the
 * ElementValue setter, which clamps, starts the change sound, remembers the last border reached
 * and raises OnValueChanged. Derived elements do the tracking between touch start and end, working
 * from prevTouchPos. A new touch stops a running correction, so the two do not pull on the value
 * together.
 */
#include "game/Scripts/Game/Weapons/Touch/Elements/WeaponInputElement.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Time.h"

namespace Game::Weapons::Touch::Elements {

void WeaponInputElement::Awake() {
    if (TouchArea.Get() == nullptr) {
        TouchArea = engine::Ref<engine::Collider2D>(GetGameObject().GetComponent<engine::Collider2D>());
    }
}

void WeaponInputElement::OnDestroy() {
    TouchHandler::OnDestroy();
    StopCorrectionToValue();
}

void WeaponInputElement::Update() {
    if (correcting) {
        CorrectionStep();
    }
}

void WeaponInputElement::ElementValue(float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    // Needs the old value to measure the jump, so it must run before elementValue is overwritten.
    SoundActivator(std::fabs(elementValue - v));
    elementValue = v;
    // The exact comparison works because the clamp returns precisely 0 or 1 at the ends; 0.999
    // leaves the last border as it was.
    if (v == 0.0f || v == 1.0f) {
        lastBordaryValue = v;
    }
    if (canSendValueChangedEvents) {
        OnValueChanged.Invoke(v);
    }
}

Common::Touch::ITouchHandler* WeaponInputElement::StartTouch(int, const engine::Vector2& position) {
    const engine::Vector3 world = GetTouchWorldPos(position);
    const engine::Collider2D* area = TouchArea.Get();
    if (area == nullptr || !area->OverlapPoint(engine::Vector2(world.x, world.y))) {
        return nullptr;
    }
    touched = true;
    // StartCorrection may have muted value events, and the mute outlasts the correction; a new
    // touch lifts it.
    canSendValueChangedEvents = true;
    prevTouchPos = engine::Vector2(world.x, world.y);
    StopCorrectionToValue();
    OnTouchStarted.Invoke(elementValue);
    return this;
}

void WeaponInputElement::EndTouch(int, const engine::Vector2&) {
    touched = false;
    prevTouchPos = engine::Vector2(0.0f, 0.0f);
    if (TypeOfCorrection != CorrectionType::None && elementValue != 0.0f && elementValue != 1.0f) {
        StartCorrection();
    }
    OnTouchEnded.Invoke(elementValue);
}

void WeaponInputElement::StartCorrection() {
    if (!CanSendValueChangedEventsDuringCorrection) {
        canSendValueChangedEvents = false;
    }
    // This is the ToClosest choice, kept unless a case below replaces it: 0.5 goes to 1, 0.49 to
    // 0.
    float target = elementValue >= 0.5f ? 1.0f : 0.0f;
    if (TypeOfCorrection == CorrectionType::ToStart) {
        target = 0.0f;
    } else if (TypeOfCorrection == CorrectionType::ToLastBorder) {
        target = lastBordaryValue;
    }
    StartCorrectionToValue(target);
}

void WeaponInputElement::SetInputElementValue(float value) {
    ElementValue(value);
}

void WeaponInputElement::StartCorrectionToValue(float target) {
    StopCorrectionToValue();
    correcting = true;
    correctionTarget = target;
    // The step is fixed here for the whole correction from the current frame time: a speed of 2
    // and a frame of 0.02 s give 0.04 per step.
    correctionStep = CorrectionSpeed * engine::Time::DeltaTime();
    if (target < elementValue) {
        correctionStep = -correctionStep;
    }
    CorrectionStep();
}

void WeaponInputElement::StopCorrectionToValue() {
    correcting = false;
}

void WeaponInputElement::CorrectionStep() {
    if (elementValue == correctionTarget) {
        StopChangeSound();
        correcting = false;
        return;
    }
    if (correctionStep == 0.0f) {
        correcting = false;
        return;
    }
    const float left = correctionTarget - elementValue;
    // The last step is shortened to land exactly on the target, which the equality tests rely on:
    // from 0.97 with a step of 0.04 and a target of 1, the value becomes 1, not 1.01.
    const float next =
        std::fabs(left) <= std::fabs(correctionStep) ? correctionTarget : elementValue + correctionStep;
    ElementValue(next);
    // The virtual call lets a derived element move its visible part to the new value.
    SetInputElementValue(elementValue);
    if (elementValue == correctionTarget) {
        StopChangeSound();
        correcting = false;
    }
}

void WeaponInputElement::SoundActivator(float valueChange) {
    engine::AudioSource* sound = ChangeValueSound.Get();
    // The IsPlaying test keeps a sound that is already running from restarting at each further
    // change.
    if (sound != nullptr && valueChange > DeltaValueToPlaySound && !sound->IsPlaying()) {
        sound->Play();
    }
}

void WeaponInputElement::StopChangeSound() {
    if (engine::AudioSource* sound = ChangeValueSound.Get(); sound != nullptr && sound->IsPlaying()) {
        sound->Stop();
    }
}

void WeaponInputElement::ListRefs(engine::RefVisitor& refs) {
    TouchHandler::ListRefs(refs);
    refs(TouchArea);
    refs(ChangeValueSound);
}

}  // namespace Game::Weapons::Touch::Elements
