#pragma once

namespace Modules::General {

// Registers the start-up network services (server time, geo lookup, availability gate, update check,
// notifications) and their settings assets before the start-up queue's configuration is applied.
class PlatformNetworkServiceClasses {
public:
    static void Register();
};

}  // namespace Modules::General
