#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/ui/Image.h"

namespace Ui::Screens::SlotsRoulette {

// The pull lever's looks: the stick's travel (from StickYMin at rest to StickYMax pulled), the
// knob's largest extra scale and the pull that fires on release, and the images they move.
class LeverSettings final : public engine::ComponentT<LeverSettings> {
public:
    LeverSettings() = default;
    LeverSettings(const LeverSettings&) = default;

    engine::Vector2 _stickY{-80.0f, 80.0f};
    float MaxScale = 0.15f;
    float MinValueToActivate = 0.9f;
    engine::Ref<engine::Image> StickImage;
    engine::Ref<engine::Image> KnobHandleGrip;
    engine::Ref<engine::Image> KnobHandleShadow;

    float StickYMax() const { return _stickY.x; }
    float StickYMin() const { return _stickY.y; }

    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(StickImage, KnobHandleGrip, KnobHandleShadow);
    }
};

}  // namespace Ui::Screens::SlotsRoulette
