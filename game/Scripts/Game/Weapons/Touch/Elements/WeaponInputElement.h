#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Common/Touch/TouchHandler.h"

namespace Game::Weapons::Touch::Elements {

// A control of a weapon worked by the finger (a lever, plunger or crank): it takes a finger inside
// its touch area, turns the finger's movement into one value in 0..1 and raises events with it.
// After the finger lifts, a correction may carry the value to a target at `CorrectionSpeed` per
// second, one step per frame (the first step at once): the last step lands on the target and the
// correction ends there; a new correction replaces the running one; a zero step ends it.
class WeaponInputElement : public engine::ComponentT<WeaponInputElement, Common::Touch::TouchHandler> {
public:
    using EventF = engine::Event<float>;

    enum class CorrectionType { None = 0, ToClosest = 1, ToStart = 2, ToLastBorder = 3 };

    engine::Ref<engine::Collider2D> TouchArea;
    CorrectionType TypeOfCorrection = CorrectionType::None;
    float CorrectionSpeed = 0.0f;
    bool CanSendValueChangedEventsDuringCorrection = false;
    EventF OnTouchStarted;
    EventF OnTouchEnded;
    EventF OnValueChanged;
    engine::Ref<engine::AudioSource> ChangeValueSound;
    float DeltaValueToPlaySound = 0.1f;

    // Takes the touch area from the element's own object when none is set.
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    ITouchHandler* StartTouch(int fingerId, const engine::Vector2& position) override;
    void EndTouch(int fingerId, const engine::Vector2& position) override;

    float ElementValue() const { return elementValue; }
    void ElementValue(float value);
    float LastBordaryValue() const { return lastBordaryValue; }
    bool Touched() const { return touched; }
    bool IsCorrecting() const { return correcting; }

    virtual void StartCorrection();
    // Sets the value from outside and moves the visible part to match.
    virtual void SetInputElementValue(float value);
    void StartCorrectionToValue(float target);
    void StopCorrectionToValue();
    void SoundActivator(float valueChange);

    void ListRefs(engine::RefVisitor& refs) override;

protected:
    void StopChangeSound();

    engine::Vector2 prevTouchPos = engine::Vector2(0.0f, 0.0f);
    bool touched = false;
    bool canSendValueChangedEvents = true;

private:
    void CorrectionStep();

    float elementValue = 0.0f;
    float lastBordaryValue = 0.0f;
    bool correcting = false;
    float correctionTarget = 0.0f;
    float correctionStep = 0.0f;
};

}  // namespace Game::Weapons::Touch::Elements
