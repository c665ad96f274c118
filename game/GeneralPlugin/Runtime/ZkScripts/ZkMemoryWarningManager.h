#pragma once

#include "engine/base/Delegate.h"

// Memory warnings of the native side; nothing on Android reports them, so subscribers never run.
class ZkMemoryWarningManager {
public:
    static void Initialize();
    static bool IsInitialized();
    static void RegisterMemoryWarning(engine::Delegate<void()> action);
    static void UnregisterMemoryWarning(const engine::Delegate<void()>& action);
    // Raises the warning when it has subscribers.
    static void MemoryWarningCallback();
    static void Reset();
};
