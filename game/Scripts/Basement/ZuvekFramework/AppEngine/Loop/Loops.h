#pragma once

namespace Basement::ZuvekFramework::AppEngine {

// The ids of the game's engine loops. Filled by Init (0 to 4, in this order); the loop driver calls it
// once at start-up. TIMER only names the timers' container and LEGACY_GUI is never run.
class Loops {
public:
    static inline int TIMER = 0;
    static inline int FIXED_UPDATE = 0;
    static inline int UPDATE = 0;
    static inline int LATE_UPDATE = 0;
    static inline int LEGACY_GUI = 0;

    // No guard of its own: a second call creates five more loops and overwrites the ids.
    static void Init();
    // Back to the state before Init, for tests (the loops themselves go with EngineLoopManager::Reset).
    static void Reset();
};

}  // namespace Basement::ZuvekFramework::AppEngine
