#pragma once

#include "engine/async/Tween.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "game/Scripts/Ui/Screens/SlotsRoulette/LeverSettings.h"

namespace Ui::Screens::SlotsRoulette {

// The slot machine's pull lever, a slider from 0 (rest) to 1 (pulled). It fires OnKnobActivated
// when pulled to the end (letting go of the finger itself) or let go at MinValueToActivate or more,
// then springs back to 0 in 0.6 s of real time, not interactable meanwhile, so one pull fires once.
class Lever final : public engine::ComponentT<Lever, engine::Slider> {
public:
    static constexpr float ReturnDuration = 0.6f;

    Lever() = default;
    Lever(const Lever& other) : ComponentT(other), leverSettings(other.leverSettings) {}
    ~Lever() override;

    engine::BoundEvent<>& OnKnobActivated() { return onKnobActivated; }
    engine::Ref<LeverSettings> leverSettings;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void ListRefs(engine::RefVisitor& refs) override;

    // Lets go of a held lever (the finger no longer drags it) and returns it.
    void Release();
    // Not interactable; back to 0 with a bounce, interactable again at the end.
    void SetToSetupPose();
    bool IsHeld() const { return pointerEventData != nullptr; }
    bool IsReturning() const;

    // The stick's local y for a value, and the grip's and the shadow's uniform scales.
    static float StickY(const LeverSettings& settings, float value);
    static float GripScale(const LeverSettings& settings, float value);
    static float ShadowScale(const LeverSettings& settings, float value);

private:
    void OnLeverValueChanged(float value);
    void UpdateStick(float value);
    void ForgetPress();
    // Ends the remembered press from code; false when there is none.
    bool LetGo();

    engine::BoundEvent<> onKnobActivated;
    engine::BoundEvent<float>::Listener valueListener;
    bool listening = false;
    // The press being dragged; the event system owns it and it is forgotten at its release.
    engine::PointerEventData* pointerEventData = nullptr;
    engine::TweenPtr returnTween;
};

}  // namespace Ui::Screens::SlotsRoulette
