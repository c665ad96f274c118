/*
 * Registers the settings type under the name "EnvironmentSettings", which has to happen before the
 * asset is loaded.
 */
#include "game/Scripts/Game/BuildEnvironment/EnvironmentSettings.h"

#include "engine/storage/SettingsRegistry.h"

namespace Game::BuildEnvironment {

void EnvironmentSettings::RegisterSettings() {
    engine::SettingsRegistry::Register<EnvironmentSettings>("EnvironmentSettings");
}

}  // namespace Game::BuildEnvironment
