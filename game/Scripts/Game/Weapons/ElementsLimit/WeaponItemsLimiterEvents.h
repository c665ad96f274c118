#pragma once

#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/UpdaterSystem/IUpdatable.h"

namespace Game::Weapons::ElementsLimit {

// Turns crossings of a threshold by the active limiter's item count into bound events: OnCapReached
// when the count reaches the cap from below, OnUnderCapReturned when it drops below it again. Checks
// when enabled and on every Updater frame pass.
class WeaponItemsLimiterEvents final : public engine::ComponentT<WeaponItemsLimiterEvents>,
                                       public Common::UpdaterSystem::IUpdatable {
public:
    void OnEnable() override;
    void OnDisable() override;
    void CustomUpdate(float deltaTime) override;
    void CheckCap();

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(OnCapReached, OnUnderCapReturned);
    }

    int ItemsCountCap = 0;
    engine::BoundEvent<> OnCapReached;
    engine::BoundEvent<> OnUnderCapReturned;

private:
    int lastItemsCount = 0;
};

}  // namespace Game::Weapons::ElementsLimit
