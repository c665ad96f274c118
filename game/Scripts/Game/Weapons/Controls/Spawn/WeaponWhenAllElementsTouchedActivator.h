#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Game::Weapons::Controls::Spawn {

// Shows its elements while enough fingers are down: the touch that brings the count to
// `activationTouchCount` activates every element (after `delayValue` seconds of game time when
// above 0) and raises `onElementsActivation`; any lift hides them at once and raises
// `onElementsDeactivation`. A lift during the delay does not stop the pending activation.
class WeaponWhenAllElementsTouchedActivator final
    : public engine::ComponentT<WeaponWhenAllElementsTouchedActivator> {
public:
    float delayValue = 0.0f;
    int activationTouchCount = 0;
    std::vector<engine::Ref<engine::GameObject>> activationElements;
    engine::Event<> onElementsActivation;
    engine::Event<> onElementsDeactivation;

    WeaponWhenAllElementsTouchedActivator() = default;
    WeaponWhenAllElementsTouchedActivator(const WeaponWhenAllElementsTouchedActivator& other);

    void OnDestroy() override;

    void TouchStart();
    void TouchEnd();
    int TouchCount() const { return touchCount; }

    void ListRefs(engine::RefVisitor& refs) override;

private:
    void Activate();
    void SetElementsActive(bool active);

    int touchCount = 0;
};

}  // namespace Game::Weapons::Controls::Spawn
