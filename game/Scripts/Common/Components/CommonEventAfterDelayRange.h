#pragma once

#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/math/Vector2.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/RefVisitor.h"

// Raises StartAction after a random time drawn from TimeRange (x the minimum, y the maximum, both
// included). A new timer does not stop the older one.
class CommonEventAfterDelayRange : public engine::ComponentT<CommonEventAfterDelayRange> {
public:
    bool ActivateOnEnable = true;
    engine::Vector2 TimeRange;
    engine::BoundEvent<> StartAction;

    void StartTimer();
    // With invokeBeforeDelay, raises StartAction at once and starts no wait.
    void StartTimer(bool invokeBeforeDelay);
    float GetRandomTime() const;

    void OnEnable() override;
    void OnDisable() override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    engine::Routine Wait(float seconds);

    engine::RoutineHandle routine;
};
