#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Event.h"
#include "engine/scene/ComponentT.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/SingletonComponent.h"

namespace Modules::Advertising {

// The player's idle time in game time: reset while the primary pointer is held, frozen while the
// condition answers false, and a tick each time it has grown one second past the last tick.
class InactivityTimer
    : public engine::ComponentT<InactivityTimer,
                                General::HelperClasses::SingletonComponent<InactivityTimer>> {
public:
    engine::Event<>& OnUpdateInactivityTimer() noexcept { return onUpdateInactivityTimer; }
    float InactivityTime() const noexcept { return inactivityTime; }
    void ResetInactivityTimer() noexcept { inactivityTime = 0.0F; }
    void SetUpdateTimerCondition(engine::Delegate<bool()> condition) {
        updateTimerCondition = std::move(condition);
    }

    void Update() override;

private:
    engine::Event<> onUpdateInactivityTimer;
    float inactivityTime = 0.0F;
    float lastInvokeTime = 0.0F;
    engine::Delegate<bool()> updateTimerCondition;
};

}  // namespace Modules::Advertising
