/*
 * Installs a shared FakeClock as the DeviceClock source on construction, and on destruction puts
 * back the source that SetSource returned.
 */
#include "engine/base/ScopedFakeClock.h"

#include <utility>

namespace engine {

ScopedFakeClock::ScopedFakeClock()
    : ScopedFakeClock(
          DateTime(DeviceClock::UtcNowTicks() - DeviceClock::UtcOffsetTicks(), DateTimeKind::Utc)) {}

// _clock must be initialised before _previous, whose initialiser installs it.
ScopedFakeClock::ScopedFakeClock(DateTime now)
    : _clock(std::make_shared<FakeClock>(now)), _previous(DeviceClock::SetSource(_clock)) {}

ScopedFakeClock::~ScopedFakeClock() {
    DeviceClock::SetSource(std::move(_previous));
}

}  // namespace engine
