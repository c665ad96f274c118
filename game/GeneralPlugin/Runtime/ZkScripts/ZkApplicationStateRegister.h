#pragma once

#include "engine/base/Delegate.h"

namespace Modules::General {

// Raises OnApplicationEnteredBackground from the activity's visibility reports: true when the
// application went to the background (on the reporting Java thread, before its call returns),
// false when it came back (on the main thread at the scheduler's next pass). The first subscription
// hooks the activity, once for the life of the process, under the subscription lock.
class ZkApplicationStateRegister {
public:
    static engine::Delegate<void(bool)> AddOnApplicationEnteredBackground(
        engine::Delegate<void(bool)> handler);
    static bool RemoveOnApplicationEnteredBackground(const engine::Delegate<void(bool)>& handler);
    static bool IsInitialized();

    // Raises the event with !visible when it has subscribers.
    static void ApplicationChangedState(bool visible);

    // Unhooks and forgets every subscriber (tests).
    static void Reset();
};

}  // namespace Modules::General
