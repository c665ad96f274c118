#pragma once

#include <functional>

namespace Basement {

// The one registry of the game's process-wide state. Every class-wide piece of state the game keeps
// (a service locator, a cached instance, a registry, a bus, a loop table) registers how it is
// forgotten, beside the state itself, with an Entry; Forget runs every registered forgetting, so the
// game is back where the process started. Tests call it between tests (tests/support does it around
// every test of a game suite); the shipped game never does.
//
// Forget runs the stages in order and, within a stage, the entries in the order they registered; an
// entry registered while Forget runs (a state made on first use by another forgetting) runs in the
// same pass. Entries are never removed: they belong to statics that live until the process ends.
class GameState {
public:
    enum class Stage {
        // The start-up's and the loop driver's own state, dropped first.
        Application,
        // Services, their locators and caches, module singletons and registries.
        Services,
        // Timers and the main-thread sync queue.
        Timers,
        // The global event bus.
        Bus,
        // The engine loops the framework runs on, dropped last.
        Loops,
    };

    // Registers a forgetting for the life of the process. Make one at namespace scope in the .cpp
    // of the state it forgets (or beside a template's state, on first use).
    class Entry {
    public:
        Entry(Stage stage, std::function<void()> forget);
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
    };

    // Forgets the whole game: runs every registered forgetting. Main thread; not while a frame runs.
    static void Forget();
    // How many forgettings are registered (the registry's own tests).
    static int Count();
};

}  // namespace Basement
