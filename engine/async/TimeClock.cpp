/*
 * Maps each TimeClock value to the matching reading of Time, so callers can compare deadlines and
 * add up frame steps without knowing which clock they run on.
 */
#include "engine/async/TimeClock.h"

#include "engine/scene/Time.h"

namespace engine {

double Clocks::Now(TimeClock clock) noexcept {
    switch (clock) {
        case TimeClock::Scaled:
            return Time::GameTimeAsDouble();
        case TimeClock::Unscaled:
            return Time::UnscaledTimeAsDouble();
        case TimeClock::Realtime:
            return Time::RealtimeSinceStartupAsDouble();
    }
    // Reached only by a value outside the enum.
    return 0.0;
}

double Clocks::FrameDelta(TimeClock clock) noexcept {
    return clock == TimeClock::Scaled ? static_cast<double>(Time::DeltaTime())
                                      : static_cast<double>(Time::UnscaledDeltaTime());
}

}  // namespace engine
