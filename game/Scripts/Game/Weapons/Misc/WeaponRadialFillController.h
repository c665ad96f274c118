#pragma once

#include <string>

#include "engine/async/Routine.h"
#include "engine/render/Renderer.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"

namespace Game::Weapons::Misc {

// Which arc of the ring runs (`CommonTransformRotator.Direction`).
enum class RadialFillDirection { Left = 0, Right = 1, LeftOrRight = 2 };

// A ring that empties from 360 degrees at `radialFillSpeed` (scaled time) on one arc property of
// its material ("_Arc1" or "_Arc2" of "Tobble/RadialFill"), then raises `onRadialFillEnd`; it
// ends with the component.
class WeaponRadialFillController final : public engine::ComponentT<WeaponRadialFillController> {
public:
    WeaponRadialFillController() = default;
    WeaponRadialFillController(const WeaponRadialFillController& other)
        : engine::ComponentT<WeaponRadialFillController>(other),
          radialFillSpeed(other.radialFillSpeed),
          radialFillDirection(other.radialFillDirection),
          onRadialFillEnd(other.onRadialFillEnd),
          radialFillRendered(other.radialFillRendered),
          directionName(other.directionName) {}

    void Awake() override;
    void Start() override;
    void ListRefs(engine::RefVisitor& refs) override {
        Component::ListRefs(refs);
        refs(radialFillRendered);
        refs(onRadialFillEnd);
    }

    std::string GetDirection() const;
    engine::Routine RadialFill();
    // The arc's value last written (can be below 0 at the end).
    float Value() const noexcept { return _value; }

    float radialFillSpeed = 150.0f;
    RadialFillDirection radialFillDirection = RadialFillDirection::Right;
    engine::BoundEvent<> onRadialFillEnd;
    engine::Ref<engine::Renderer> radialFillRendered;
    std::string directionName = "_Arc2";

private:
    float _value = 360.0f;
};

}  // namespace Game::Weapons::Misc
