#pragma once

#include <string>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AnalyticsParameters.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::Analytics {

// A conversion event kept until the analytics processor can take it.
struct CachedConversionEvent {
    bool Complete = false;
    General::Ioc::Type type;
    std::string typeName;
    std::string eventName;
    General::Abstraction::ConversionParameters parameters;
};

}  // namespace Modules::Analytics
