#pragma once

#include <cstddef>

#include "engine/async/LoopTiming.h"
#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"

namespace engine {

class Component;

// Runs routines on their host components. A routine runs at once up to its first wait, then is
// resumed by the frame driver when its wait is over: after the per-frame updates for time, frame,
// predicate, instruction and task waits; after each physics step for physics-step waits; at the end
// of the frame for end-of-frame waits. It stops when it returns, when it is stopped, or when its
// host is disabled, deactivated or destroyed: at that moment (a routine that does it to its own
// host ends at its next wait), for good, even if the host is enabled again. An exception escaping
// a routine is logged with its host and ends it.
class Routines {
public:
    // This engine module's state, owned by engine::Engine (EngineModule).
    struct State;
    // Allowed on an active and enabled host, and on one on its way there (from its Awake). Refused
    // (an error is logged, the routine destroyed unrun, an empty handle returned) when the host is
    // missing, disabled, on an inactive or dormant object, or being destroyed.
    static RoutineHandle Start(Component* host, Routine routine);
    // Stopping from inside the routine takes effect at its next wait. Unknown or ended: nothing.
    static void Stop(const RoutineHandle& routine);
    // Every routine running on the host.
    static void StopAll(const Component* host);

    static bool IsRunning(const RoutineHandle& routine);
    static std::size_t CountOn(const Component* host);
    static std::size_t Count();

    // One pass of the timing (called by the frame hooks).
    static void RunPass(LoopTiming timing);
};

}  // namespace engine
