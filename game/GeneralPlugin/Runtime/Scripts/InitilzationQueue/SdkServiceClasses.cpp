/*
 * Fills the registries that the initialization queue consults: the configuration asset, three
 * service classes and a template built in code. It must run before the configuration is applied,
 * because a binding whose class is not found is logged and skipped.
 */
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/SdkServiceClasses.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/GeneralPlugin/Runtime/Scripts/DataState/DataStateService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitializationQueueConfiguration.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/ServiceClassRegistry.h"
#include "game/GeneralPlugin/Runtime/Statistics/StatisticsManager.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/Scheduler.h"

namespace Modules::General {

void SdkServiceClasses::Register() {
    InitializationQueueConfiguration::RegisterSettings();
    ServiceClassRegistry::Register<Scheduler>(ModuleName);
    ServiceClassRegistry::Register<Statistics::StatisticsManager>(ModuleName);
    ServiceClassRegistry::Register<DataStateService>(ModuleName);
    // The component added here is what the queue looks for on its copy of the template.
    engine::Templates::Register(SchedulerTemplatePath, [](engine::GameObject& root) {
        root.SetName("Scheduler");
        root.AddComponent<Scheduler>();
    });
}

}  // namespace Modules::General
