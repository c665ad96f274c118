#pragma once

#include "engine/base/Type.h"

namespace Modules::General::Ioc {

// An object that holds something to release before it goes away. Scopes call Dispose on the services
// they produced when they end, newest first.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace Modules::General::Ioc

ENGINE_REGISTER_TYPE(Modules::General::Ioc::IDisposable, "Modules.General.Ioc", "IDisposable");
