/*
 * Enters five service classes and four settings types for the SDK's start-up. One call to Register
 * does it all: the services go into ServiceClassRegistry by type, under the shared SDK module
 * name, and the settings types then register themselves through their own static functions.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/PlatformNetworkServiceClasses.h"

#include "game/GeneralPlugin/Runtime/Scripts/Geo/GeoService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Geo/GeoServiceSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/InAppUpdate/InAppUpdateChecker.h"
#include "game/GeneralPlugin/Runtime/Scripts/InAppUpdate/InAppUpdateSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/SdkServiceClasses.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/ServiceClassRegistry.h"
#include "game/GeneralPlugin/Runtime/Scripts/Notifications/AppNotificationSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Notifications/NotificationManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/RemoteAvailability/RemoteAvailabilityService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/CheckServerTimeService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/CheckServerTimeSettings.h"

namespace Modules::General {

// A service added to this group needs a line here, plus a settings line if it has a settings type;
// RemoteAvailabilityService has none in this list. The function keeps no record of having run, so
// a repeated call goes through every registration again.
void PlatformNetworkServiceClasses::Register() {
    ServiceClassRegistry::Register<Utilities::CheckServerTimeService>(SdkServiceClasses::ModuleName);
    ServiceClassRegistry::Register<Modules::Utilities::GeoService>(SdkServiceClasses::ModuleName);
    ServiceClassRegistry::Register<RemoteAvailabilityService>(SdkServiceClasses::ModuleName);
    ServiceClassRegistry::Register<InAppUpdate::InAppUpdateChecker>(SdkServiceClasses::ModuleName);
    ServiceClassRegistry::Register<Notifications::NotificationManager>(SdkServiceClasses::ModuleName);
    Utilities::CheckServerTimeSettings::RegisterSettings();
    Modules::Utilities::GeoServiceSettings::RegisterSettings();
    InAppUpdate::InAppUpdateSettings::RegisterSettings();
    Notifications::AppNotificationSettings::RegisterSettings();
}

}  // namespace Modules::General
