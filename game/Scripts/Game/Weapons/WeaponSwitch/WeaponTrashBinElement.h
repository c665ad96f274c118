#pragma once

#include <functional>

#include "engine/scene/ComponentT.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"

namespace engine {
class Transform;
}

namespace Game::Weapons::WeaponSwitch {

// Marks an object that belongs to a weapon and goes to the trash bin: it registers with the weapon
// switcher when it wakes and unregisters when destroyed, and makes the object fly to the bin on
// request. Destroying the object cancels its flight.
class WeaponTrashBinElement final : public engine::ComponentT<WeaponTrashBinElement> {
public:
    using IFuturePtr = Basement::ZuvekFramework::Futures::IFuturePtr;

    static constexpr const char* IgnoreLayer = "IgnoreGameplayObjects";

    WeaponTrashBinElement() = default;
    // A copy starts without a flight, a custom reaction or an action of its own.
    WeaponTrashBinElement(const WeaponTrashBinElement& other)
        : engine::ComponentT<WeaponTrashBinElement>(other) {}

    void Awake() override;
    void OnDestroy() override;

    void SetTrashBinReaction(IFuturePtr reaction) { customTrashBinReactionFuture = std::move(reaction); }
    void SetAdditionalActionBeforeMoveToTrashBin(std::function<void()> action) {
        additionalAction = std::move(action);
    }

    // The flight to the target, not yet run: the weapon's own reaction when it set one (the object
    // keeps its layer), else a curve move to the target's x and y on the layer "IgnoreGameplayObjects"
    // with the normal curve set when the target is level or above, the inverted one below. With no
    // target the answer is a future that is done as soon as it runs.
    IFuturePtr MoveToTrashBin(engine::Transform* target);

    const IFuturePtr& Future() const { return future; }

private:
    IFuturePtr future;
    IFuturePtr customTrashBinReactionFuture;
    std::function<void()> additionalAction;
};

}  // namespace Game::Weapons::WeaponSwitch
