#pragma once

namespace Modules::General {

// Makes the SDK runtime's own start-up services known to the initialization queue configuration
// (the scheduler, carried by the template "Sdk/Scheduler", and the statistics manager) and makes the
// configuration asset loadable. The application calls it once at start-up, before it applies the
// configuration; other modules register their classes the same way.
class SdkServiceClasses {
public:
    static constexpr const char* ModuleName = "GeneralPlugin";
    static constexpr const char* SchedulerTemplatePath = "Sdk/Scheduler";

    static void Register();
};

}  // namespace Modules::General
