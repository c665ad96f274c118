/*
 * Completes a fluent descriptor and registers it.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/FluentDescriptorBase.h"

namespace Modules::General::Ioc {

void FluentDescriptorBase::ApplyToContainer() {
    // Must come first, since AddService reads the values that Build fills in.
    Build();
    container.AddService(*this);
}

}  // namespace Modules::General::Ioc
