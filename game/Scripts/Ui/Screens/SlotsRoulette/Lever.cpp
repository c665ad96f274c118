/*
 * Turns a slider into a pull lever that fires once per pull and springs back. A press is
 * remembered in pointerEventData; the pull then ends either in OnLeverValueChanged at full value
 * or in OnPointerUp at the threshold. Both forget the press before firing, then call
 * SetToSetupPose, which locks the lever until the return tween completes. Value changes also pass
 * through UpdateStick, which redraws the stick and knob.
 */
#include "game/Scripts/Ui/Screens/SlotsRoulette/Lever.h"

#include <algorithm>

#include "engine/async/Tweens.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"

namespace Ui::Screens::SlotsRoulette {

Lever::~Lever() {
    if (returnTween) {
        // The tween's callbacks capture this lever, so it must not run on after the lever is gone.
        returnTween->Kill();
    }
}

void Lever::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(leverSettings, onKnobActivated);
}

void Lever::OnEnable() {
    Slider::OnEnable();
    if (!listening) {
        valueListener = OnValueChanged().AddListener([this](float value) { OnLeverValueChanged(value); });
        listening = true;
    }
    if (!leverSettings) {
        leverSettings = GetComponent<LeverSettings>();
    }
    // Draws the current value at once, since no change may be reported after enabling.
    UpdateStick(Value());
}

void Lever::OnDisable() {
    Slider::OnDisable();
    if (listening) {
        OnValueChanged().RemoveListener(valueListener);
        listening = false;
    }
}

void Lever::OnDestroy() {
    pointerEventData = nullptr;
    if (returnTween) {
        returnTween->Kill();
        returnTween.reset();
    }
}

void Lever::OnPointerDown(engine::PointerEventData& eventData) {
    Slider::OnPointerDown(eventData);
    // A press during the return is not remembered, so its release is ignored by OnPointerUp.
    if (IsInteractable()) {
        pointerEventData = &eventData;
    }
}

void Lever::OnPointerUp(engine::PointerEventData& eventData) {
    Slider::OnPointerUp(eventData);
    // Only the remembered press may fire. After a full pull LetGo has already cleared it, so a
    // late release ends here and does not fire again.
    if (pointerEventData != &eventData) {
        return;
    }
    ForgetPress();
    const float threshold = leverSettings ? leverSettings->MinValueToActivate : 0.9f;
    if (Value() >= threshold && IsInteractable()) {
        // Fires while the value is still where the finger left it; the return starts afterwards.
        // Below the threshold the lever only springs back.
        onKnobActivated.Invoke();
    }
    SetToSetupPose();
}

void Lever::ForgetPress() {
    pointerEventData = nullptr;
}

bool Lever::LetGo() {
    engine::PointerEventData* data = pointerEventData;
    if (data == nullptr) {
        return false;
    }
    ForgetPress();
    // The finger lets go of the lever: no more drags, and no release reaches it later.
    Slider::OnPointerUp(*data);
    data->pointerDrag = nullptr;
    data->dragging = false;
    data->pointerPress = nullptr;
    data->eligibleForClick = false;
    return true;
}

void Lever::Release() {
    // Does not fire, and without a held press it leaves the lever alone, so a running return is
    // not restarted.
    if (LetGo()) {
        SetToSetupPose();
    }
}

void Lever::SetToSetupPose() {
    SetInteractable(false);
    // Two return tweens would both write the value, so the older one is stopped first.
    if (returnTween) {
        returnTween->Kill();
    }
    returnTween = engine::Tweens::Value(Value(), 0.0f, ReturnDuration, [this](float v) { SetValue(v); });
    returnTween->SetEase(engine::Ease::OutBounce)
        ->SetClock(engine::TimeClock::Realtime)
        ->SetTarget(engine::ObjectRef(this))
        ->OnComplete([this] { SetInteractable(true); });
}

bool Lever::IsReturning() const {
    return returnTween && returnTween->IsPlaying();
}

void Lever::OnLeverValueChanged(float value) {
    UpdateStick(value);
    // A full pull fires at once, while the finger still holds the lever.
    if (pointerEventData != nullptr && IsInteractable() && engine::Mathf::Approximately(value, 1.0f)) {
        // Must come first: with the press forgotten, value changes caused by the handlers or the
        // return cannot fire again.
        LetGo();
        onKnobActivated.Invoke();
        SetToSetupPose();
    }
}

// Linear between the two ends and clamped. With the default settings 0 gives 80, 0.25 gives 40 and
// 1 gives -80.
float Lever::StickY(const LeverSettings& settings, float value) {
    return settings.StickYMin() +
           std::clamp(value, 0.0f, 1.0f) * (settings.StickYMax() - settings.StickYMin());
}

float Lever::GripScale(const LeverSettings& settings, float value) {
    // Rises to the middle of the pull and falls again: with MaxScale 0.15 the grip is 1 at both
    // ends, 1.15 at 0.5 and 1.03 at 0.9.
    const float m = value <= 0.5f ? value : 1.0f - value;
    return m * 2.0f * settings.MaxScale + 1.0f;
}

float Lever::ShadowScale(const LeverSettings& settings, float value) {
    const float m = value <= 0.5f ? value : 1.0f - value;
    // Same curve with twice the growth, so the shadow reaches 1.3 where the grip reaches 1.15.
    return m * 2.0f * settings.MaxScale * 2.0f + 1.0f;
}

void Lever::UpdateStick(float value) {
    const LeverSettings* settings = leverSettings.Get();
    if (settings == nullptr) {
        return;
    }
    if (engine::Image* stick = settings->StickImage.Get()) {
        engine::Transform& t = stick->GetGameObject().GetTransform();
        engine::Vector3 scale = t.LocalScale();
        // Past the middle the stick's image is flipped vertically; exactly 0.5 still counts as the
        // upper half.
        scale.y = value > 0.5f ? -1.0f : 1.0f;
        t.SetLocalScale(scale);
        engine::Vector3 position = t.LocalPosition();
        position.y = StickY(*settings, value);
        t.SetLocalPosition(position);
    }
    const float grip = GripScale(*settings, value);
    if (engine::Image* image = settings->KnobHandleGrip.Get()) {
        image->GetGameObject().GetTransform().SetLocalScale({grip, grip, grip});
    }
    const float shadow = ShadowScale(*settings, value);
    if (engine::Image* image = settings->KnobHandleShadow.Get()) {
        image->GetGameObject().GetTransform().SetLocalScale({shadow, shadow, shadow});
    }
}

}  // namespace Ui::Screens::SlotsRoulette
