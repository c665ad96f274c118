#pragma once

#include <memory>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IServiceScope.h"

namespace Modules::General::Ioc {

// Makes child scopes over a container; the caller owns and disposes each scope.
class IServiceScopeFactory {
public:
    virtual ~IServiceScopeFactory() = default;
    virtual std::shared_ptr<IServiceScope> CreateScope() = 0;
};

}  // namespace Modules::General::Ioc

ENGINE_REGISTER_TYPE(Modules::General::Ioc::IServiceScopeFactory, "Modules.General.Ioc",
                     "IServiceScopeFactory");
