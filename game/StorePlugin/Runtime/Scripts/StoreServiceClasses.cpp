/*
 * Registers the settings asset first, then hands the settings class and the store manager class to
 * the service registry, both under the same "StorePlugin" name.
 */
#include "game/StorePlugin/Runtime/Scripts/StoreServiceClasses.h"

#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/ServiceClassRegistry.h"
#include "game/StorePlugin/Runtime/Scripts/StoreManager.h"
#include "game/StorePlugin/Runtime/Scripts/StoreSettings.h"

namespace Modules::Store {

void StoreServiceClasses::Register() {
    StoreSettings::RegisterSettings();
    General::ServiceClassRegistry::Register<StoreSettings>("StorePlugin");
    General::ServiceClassRegistry::Register<StoreManager>("StorePlugin");
}

}  // namespace Modules::Store
