/*
 * Holds the constructors of the run-time typed descriptor. Each stores its arguments and leaves
 * the instance, the factory or both empty.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceDescriptor.h"

namespace Modules::General::Ioc {

ServiceDescriptor<void>::ServiceDescriptor(ServiceLifetime lifetime_, Type implementationType_,
                                           std::vector<ServiceBinding> bindings_)
    : lifetime(lifetime_), implementationType(implementationType_), bindings(std::move(bindings_)) {}

ServiceDescriptor<void>::ServiceDescriptor(ServiceLifetime lifetime_, Type implementationType_,
                                           std::vector<ServiceBinding> bindings_, ServiceFactory factory)
    : lifetime(lifetime_),
      implementationType(implementationType_),
      bindings(std::move(bindings_)),
      implementationFactory(std::move(factory)) {}

// The class is read from the instance before the instance is moved away. This relies on
// implementationType being declared before implementationInstance, because members are initialised
// in declaration order, not in the order of this list.
ServiceDescriptor<void>::ServiceDescriptor(AnyPtr instance, std::vector<ServiceBinding> bindings_)
    : lifetime(ServiceLifetime::Singleton),
      implementationType(instance.RuntimeType()),
      bindings(std::move(bindings_)),
      implementationInstance(std::move(instance)) {}

}  // namespace Modules::General::Ioc
