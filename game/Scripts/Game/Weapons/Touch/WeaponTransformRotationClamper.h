#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/Weapons/Touch/WeaponTouchLengthConverter.h"

namespace Game::Weapons::Touch {

// Turns its object between two local poses (Euler angles in degrees) by the converter's value.
class WeaponTransformRotationClamper final : public engine::ComponentT<WeaponTransformRotationClamper> {
public:
    void StartTouch();
    // Nothing without a converter.
    void UpdateTouch();

    engine::Quaternion Rotation() const;

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(touchLengthConverter);
    }

    engine::Vector3 startAngle;
    engine::Vector3 endAngle;
    engine::Ref<WeaponTouchLengthConverter> touchLengthConverter;
};

}  // namespace Game::Weapons::Touch
