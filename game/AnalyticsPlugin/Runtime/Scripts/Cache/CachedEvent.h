#pragma once

#include <string>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AnalyticsParameters.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::Analytics {

// An event kept until the analytics processor (or its back-end) can take it. `typeName` is the
// back-end's full class name as stored; `type` is that class once it has been resolved.
struct CachedEvent {
    bool Complete = false;
    General::Ioc::Type type;
    std::string typeName;
    std::string eventName;
    General::Abstraction::EventParameters parameters;
};

}  // namespace Modules::Analytics
