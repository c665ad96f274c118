#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/Weapons/Touch/WeaponTouchLengthConverter.h"

namespace Game::Weapons::Touch {

// Places its object between two local positions (x and y) by the converter's value.
class WeaponTransformLocalPositionClamper final
    : public engine::ComponentT<WeaponTransformLocalPositionClamper> {
public:
    void StartTouch();
    // Nothing without a converter.
    void UpdateTouch();

    engine::Vector2 Position() const;
    void Position(const engine::Vector2& value);

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(touchLengthConverter);
    }

    engine::Vector3 startPosition;
    engine::Vector3 endPosition;
    engine::Ref<WeaponTouchLengthConverter> touchLengthConverter;
};

}  // namespace Game::Weapons::Touch
