#pragma once

#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/Weapons/Touch/WeaponTouchLengthConverter.h"

namespace Game::Weapons::Touch {

// Raises Event on a frame when the converter's value is at or above ConverterValueForEvent while the
// previous frame's value was at or below it.
class WeaponTouchLengthConverterEvent final : public engine::ComponentT<WeaponTouchLengthConverterEvent> {
public:
    void Update() override;

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(LengthConverter, Event);
    }

    engine::Ref<WeaponTouchLengthConverter> LengthConverter;
    float ConverterValueForEvent = 0.5f;
    engine::BoundEvent<> Event;

private:
    float prevConverterValue = 0.0f;
};

}  // namespace Game::Weapons::Touch
