/*
 * Enters three service classes in the start-up registry, each under the name of the plugin it
 * belongs to, and then has the Adjust and Firebase settings register themselves.
 */
#include "game/AnalyticsPlugin/Runtime/Scripts/AnalyticsServiceClasses.h"

#include "game/AdjustPlugin/Runtime/Scripts/PurchaseAnalyticsImplementor.h"
#include "game/AdjustPlugin/Runtime/Scripts/ZkAdjustSettings.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/AnalyticsManager.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/AnalyticsProcessor.h"
#include "game/FirebasePlugin/Runtime/Scripts/ZkFirebaseSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/ServiceClassRegistry.h"

namespace Modules::Analytics {

void AnalyticsServiceClasses::Register() {
    General::ServiceClassRegistry::Register<AnalyticsManager>("AnalyticsPlugin");
    General::ServiceClassRegistry::Register<AnalyticsProcessor>("AnalyticsPlugin");
    // Registered from here but under the Adjust plugin's name, because the string follows the
    // plugin that holds the class, not the caller.
    General::ServiceClassRegistry::Register<Adjust::PurchaseAnalyticsImplementor>("AdjustPlugin");
    Adjust::ZkAdjustSettings::RegisterSettings();
    Firebase::ZkFirebaseSettings::RegisterSettings();
}

}  // namespace Modules::Analytics
