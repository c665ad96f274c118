#pragma once

#include <vector>

#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Common/UpdaterSystem/IUpdatable.h"
#include "game/Scripts/Game/TobbleModule/Temperature/TobbleTemperatureHandler.h"

namespace Game::TobbleModule::Temperature {

// An event raised when the temperature crosses a threshold (once until the condition fails again,
// unless SingleEvent is cleared).
struct TobbleTemperatureEvent {
    enum class ConditionType { Bigger = 0, Lower = 1, BiggerOrEqual = 2, LowerOrEqual = 3 };

    float TemperatureForEvent = 0.0f;
    ConditionType Condition = ConditionType::Bigger;
    bool SingleEvent = true;
    engine::BoundEvent<float> ConditionIsTrueEvent;
    engine::BoundEvent<float> ResetEvent;

    bool WasSent() const { return wasSent; }
    bool IsConditionTrue(float temperature) const;
    void SendEvent(float temperature);
    void Reset(float temperature);
    // One frame's check at the temperature.
    void Check(float temperature);

    void ListRefs(engine::RefVisitor& refs) {
        refs(ConditionIsTrueEvent);
        refs(ResetEvent);
    }

private:
    bool wasSent = false;
};

// Raises its events from its own character's temperature, every frame while enabled.
class TobbleTemperatureEventsHandler : public engine::ComponentT<TobbleTemperatureEventsHandler>,
                                       public ::Common::UpdaterSystem::IUpdatable {
public:
    std::vector<TobbleTemperatureEvent> Events;
    engine::Ref<TobbleTemperatureHandler> temperatureHandler;

    void CustomUpdate(float deltaTime) override;
    void OnEnable() override;
    void OnDisable() override;
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(Events);
        refs(temperatureHandler);
    }
};

}  // namespace Game::TobbleModule::Temperature
