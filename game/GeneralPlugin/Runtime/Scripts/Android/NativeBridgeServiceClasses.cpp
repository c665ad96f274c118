/*
 * Announces the start-up services and settings types to their registries, and calls nothing but
 * registration functions.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Android/NativeBridgeServiceClasses.h"

#include "game/GeneralPlugin/Runtime/Scripts/Android/AndroidAutoRotationLockService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/AndroidManifestSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/ScreenOrientationSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/SystemPopupService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/SdkServiceClasses.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/ServiceClassRegistry.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/AdvertisingIdentifierService.h"

namespace Modules::General {

void NativeBridgeServiceClasses::Register() {
    // No order number is passed here: the popup and rotation services state theirs, -300 and 5, in
    // InitQueueService.
    ServiceClassRegistry::Register<Utilities::AdvertisingIdentifierService>(SdkServiceClasses::ModuleName);
    ServiceClassRegistry::Register<SystemPopupService>(SdkServiceClasses::ModuleName);
    ServiceClassRegistry::Register<AndroidAutoRotationLockService>(SdkServiceClasses::ModuleName);
    // Registers the types only. The assets are loaded by each class's Apply, so this has to run
    // before those calls.
    AndroidManifestSettings::RegisterSettings();
    ScreenOrientationSettings::RegisterSettings();
}

}  // namespace Modules::General
