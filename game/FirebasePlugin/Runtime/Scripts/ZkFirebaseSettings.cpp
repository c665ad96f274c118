/*
 * Registers the settings type with the engine's settings registry under the name
 * ZkFirebaseSettings.
 */
#include "game/FirebasePlugin/Runtime/Scripts/ZkFirebaseSettings.h"

#include "engine/storage/SettingsRegistry.h"

namespace Modules::Firebase {

void ZkFirebaseSettings::RegisterSettings() {
    engine::SettingsRegistry::Register<ZkFirebaseSettings>("ZkFirebaseSettings");
}

}  // namespace Modules::Firebase
