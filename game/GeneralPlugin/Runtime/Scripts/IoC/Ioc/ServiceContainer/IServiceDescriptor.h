#pragma once

#include <vector>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AnyPtr.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceBinding.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceFactory.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceLifetime.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::General::Ioc {

// Everything the container needs to register a service; read once, when the service is added.
class IServiceDescriptor {
public:
    virtual ~IServiceDescriptor() = default;
    virtual ServiceLifetime Lifetime() const = 0;
    virtual Type ImplementationType() const = 0;
    virtual std::vector<ServiceBinding> Bindings() const = 0;
    // May be empty.
    virtual AnyPtr ImplementationInstance() const = 0;
    // May be empty.
    virtual ServiceFactory ImplementationFactory() const = 0;
};

}  // namespace Modules::General::Ioc

ENGINE_REGISTER_TYPE(Modules::General::Ioc::IServiceDescriptor, "Modules.General.Ioc", "IServiceDescriptor");
