#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/Weapons/Touch/Elements/WeaponInputElement.h"

namespace Game::Weapons::Touch::Elements {

// A handle turned around the position of `RotateTransform`: the finger's signed turn about the
// centre moves `angle` within 0..`RotatedAngle` (0..-`RotatedAngle` with `InverseRotation`), and the
// value is |angle| / `RotatedAngle`.
class WeaponInputElementSpinner : public engine::ComponentT<WeaponInputElementSpinner, WeaponInputElement> {
public:
    float RotatedAngle = 180.0f;
    engine::Ref<engine::Transform> RotateTransform;
    bool StartAngleFromTransform = false;
    bool InverseRotation = false;

    // Takes `RotateTransform` from the element's own object when none is set, and the start angle
    // from its z rotation with `StartAngleFromTransform`.
    void Awake() override;
    ITouchHandler* StartTouch(int fingerId, const engine::Vector2& position) override;
    void UpdateTouch(int fingerId, const engine::Vector2& position) override;
    void EndTouch(int fingerId, const engine::Vector2& position) override;
    void SetInputElementValue(float value) override;

    float Angle() const { return angle; }
    void Angle(float value) { angle = value; }
    float DeltaAngle() const { return deltaAngle; }
    void DeltaAngle(float value) { deltaAngle = value; }
    float StartAngle() const { return startAngle; }

    void ListRefs(engine::RefVisitor& refs) override;

private:
    void ApplyRotation();

    float angle = 0.0f;
    float deltaAngle = 0.0f;
    float startAngle = 0.0f;
};

}  // namespace Game::Weapons::Touch::Elements
