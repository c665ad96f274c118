#pragma once

#include <string>
#include <vector>

#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// Decides per analytics module whether its listed events are dropped.
class IEventsSamplingService {
public:
    virtual ~IEventsSamplingService() = default;

    // False for a module it has not decided.
    virtual bool IsBlockingEventsEnabledForModule(const std::string& moduleName) = 0;
    // An empty list for a module it does not list.
    virtual std::vector<std::string> FindBlockedEventsListForModule(const std::string& moduleName) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IEventsSamplingService, "Modules.General.Abstraction",
                     "IEventsSamplingService");
