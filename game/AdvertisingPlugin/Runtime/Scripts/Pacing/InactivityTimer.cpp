/*
 * Measures idle time frame by frame; input is tested before the condition, so a press or touch
 * clears the count even while a false condition keeps it from growing.
 */
#include "game/AdvertisingPlugin/Runtime/Scripts/Pacing/InactivityTimer.h"

#include "engine/input/Input.h"
#include "engine/scene/Time.h"

namespace Modules::Advertising {

void InactivityTimer::Update() {
    if (engine::Input::GetMouseButton(0) || engine::Input::TouchCount() > 0) {
        inactivityTime = 0.0F;
        return;
    }
    if (updateTimerCondition && !updateTimerCondition()) {
        return;
    }
    inactivityTime += engine::Time::DeltaTime();
    if (inactivityTime - lastInvokeTime >= 1.0F) {
        lastInvokeTime = inactivityTime;
        onUpdateInactivityTimer.Invoke();
    }
}

}  // namespace Modules::Advertising
