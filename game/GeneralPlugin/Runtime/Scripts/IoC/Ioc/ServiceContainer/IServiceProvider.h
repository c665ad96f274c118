#pragma once

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AnyPtr.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::General::Ioc {

// Anything that answers a contract with a service object, or with nothing. The typed shortcuts are
// in ServiceProviderExtension.
class IServiceProvider {
public:
    virtual ~IServiceProvider() = default;
    virtual AnyPtr GetService(Type serviceType) = 0;
};

}  // namespace Modules::General::Ioc

ENGINE_REGISTER_TYPE(Modules::General::Ioc::IServiceProvider, "Modules.General.Ioc", "IServiceProvider");
