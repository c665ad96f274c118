/*
 * Loads the notification settings the first time they are asked for and shares that one object
 * until it is forgotten. A mutex in a function-local static guards the load. The static entry at
 * the end hands Reset to the game state, after which the next request reads the resource afresh.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Notifications/AppNotificationSettings.h"

#include <exception>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsRegistry.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::General::Notifications {

namespace {

struct Loaded {
    std::mutex lock;
    std::shared_ptr<AppNotificationSettings> settings;
};

// A function-local static is built on first use, so even a static initializer can reach it.
Loaded& State() {
    static Loaded loaded;
    return loaded;
}

}  // namespace

void AppNotificationSettings::RegisterSettings() {
    engine::SettingsRegistry::Register<AppNotificationSettings>("AppNotificationSettings");
}

std::shared_ptr<AppNotificationSettings> AppNotificationSettings::Instance() {
    Loaded& state = State();
    std::lock_guard guard(state.lock);
    if (!state.settings) {
        try {
            state.settings = engine::Resources::Load<AppNotificationSettings>(ResourcePath);
        } catch (const std::exception& error) {
            engine::Log::Warning(std::string("[Notifications] ") + ResourcePath +
                                 " could not be read: " + error.what());
        }
        // Covers both a Load that threw and one that returned null. The defaults are cached too,
        // so a failed load is not retried until Reset.
        if (!state.settings) {
            state.settings = std::make_shared<AppNotificationSettings>();
        }
    }
    return state.settings;
}

// Drops only the shared slot; a caller still holding the pointer keeps its old object.
void AppNotificationSettings::Reset() {
    Loaded& state = State();
    std::lock_guard guard(state.lock);
    state.settings.reset();
}

}  // namespace Modules::General::Notifications

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Modules::General::Notifications::AppNotificationSettings::Reset);

}  // namespace
