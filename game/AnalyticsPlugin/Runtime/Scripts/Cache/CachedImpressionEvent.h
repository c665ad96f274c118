#pragma once

#include <string>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::Analytics {

// An ad impression kept until the analytics processor can take it.
struct CachedImpressionEvent {
    bool Complete = false;
    General::Ioc::Type type;
    std::string typeName;
    std::string eventName;
    std::string impressionJsonData;
    std::string adIdentifier;
    float revenue = 0;
    std::string sessionId;
};

}  // namespace Modules::Analytics
