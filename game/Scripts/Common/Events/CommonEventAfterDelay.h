#pragma once

#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/RefVisitor.h"

namespace Common::Events {

// Raises OnDelayed a set time after Activate (or after it is enabled, with activateOnEnable). A new
// Activate replaces the running wait.
class CommonEventAfterDelay : public engine::ComponentT<CommonEventAfterDelay> {
public:
    engine::BoundEvent<> OnDelayed;
    bool activateOnEnable = true;
    float delay = 0.0f;

    void Activate();
    // Only while the component is enabled: stops the running wait and starts one of `after` seconds.
    void Activate(float after);
    void StopRoutine();

    void OnEnable() override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    engine::Routine Wait(float after);

    engine::RoutineHandle routine;
};

}  // namespace Common::Events
