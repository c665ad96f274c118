#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/InitializationStatus.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IServiceContainer.h"

namespace Modules::General::Abstraction {

// A service started by the initialization queue. It calls exactly one of the two callbacks
// once, and resolves its collaborators from the container it is given.
class IInitializableService {
public:
    virtual ~IInitializableService() = default;

    virtual void InitializeService(
        Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
        engine::Delegate<void(IInitializableService&, InitializationStatus)> onErrorCallback) = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IInitializableService, "Modules.General.Abstraction",
                     "IInitializableService");
