#pragma once

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IDisposable.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IServiceDescriptor.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IServiceProvider.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IServiceScopeFactory.h"

namespace Modules::General::Ioc {

// A provider that services can be added to and removed from, and that makes scopes.
class IServiceContainer : public virtual IServiceProvider,
                          public virtual IServiceScopeFactory,
                          public virtual IDisposable {
public:
    // Registrations, the three built-in ones included.
    virtual int Count() const = 0;
    virtual void AddService(const IServiceDescriptor& descriptor) = 0;
    // Removes the registration the descriptor describes exactly; false when there is none.
    virtual bool RemoveService(const IServiceDescriptor& descriptor) = 0;
};

}  // namespace Modules::General::Ioc

ENGINE_REGISTER_TYPE(Modules::General::Ioc::IServiceContainer, "Modules.General.Ioc", "IServiceContainer",
                     Modules::General::Ioc::IServiceProvider, Modules::General::Ioc::IServiceScopeFactory,
                     Modules::General::Ioc::IDisposable);
