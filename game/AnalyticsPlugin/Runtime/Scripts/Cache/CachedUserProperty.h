#pragma once

#include <string>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::Analytics {

// A user property kept until the analytics processor can take it.
struct CachedUserProperty {
    bool Complete = false;
    General::Ioc::Type type;
    std::string typeName;
    std::string name;
    std::string value;
};

}  // namespace Modules::Analytics
