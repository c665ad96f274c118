/*
 * Calls the held delegate through its holder; an empty factory yields an empty AnyPtr.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceFactory.h"

namespace Modules::General::Ioc {

AnyPtr ServiceFactory::operator()(IServiceProvider& provider) const {
    return _holder ? _holder->Invoke(provider) : AnyPtr();
}

}  // namespace Modules::General::Ioc
