#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/ui/Text.h"

namespace Ui::Screens::SlotsRoulette {

// The spins left, as a number that rolls: the new number comes down from above (the top text)
// while the shown one (the main text) moves out below.
class SpinsCounter final : public engine::ComponentT<SpinsCounter> {
public:
    SpinsCounter() = default;
    SpinsCounter(const SpinsCounter&) = default;

    engine::Ref<engine::Text> topText;
    engine::Ref<engine::Text> mainText;
    float changingDuration = 0.35f;

    void Awake() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(topText, mainText);
    }

    // Shows the value at once, stopping a roll.
    void SetValueForce(std::int32_t value);
    // Rolls to the value; a roll started during another settles on the later value.
    void SetValueSmooth(std::int32_t value);
    bool IsRolling() const;

private:
    void StopRolling();

    engine::Vector3 topTextStartPostion;
};

}  // namespace Ui::Screens::SlotsRoulette
