#pragma once

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IDisposable.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IServiceProvider.h"

namespace Modules::General::Ioc {

class IServiceContainer;

// A provider whose scoped services live until it is disposed; made by IServiceScopeFactory.
class IServiceScope : public virtual IServiceProvider, public virtual IDisposable {
public:
    // The container the scope resolves from (resolving through it uses the root scope).
    virtual IServiceContainer& ServiceContainer() = 0;
};

}  // namespace Modules::General::Ioc

ENGINE_REGISTER_TYPE(Modules::General::Ioc::IServiceScope, "Modules.General.Ioc", "IServiceScope",
                     Modules::General::Ioc::IServiceProvider, Modules::General::Ioc::IDisposable);
