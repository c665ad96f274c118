/*
 * Collects the settings of a registration whose type is known only at run time. Each setter writes
 * a field and returns the descriptor for chaining, and Build then settles the implementation type.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceFluentDescriptor.h"

namespace Modules::General::Ioc {

IServiceFluentDescriptor<void>& ServiceFluentDescriptor<void>::SetLifetime(ServiceLifetime value) {
    lifetime = value;
    return *this;
}

IServiceFluentDescriptor<void>& ServiceFluentDescriptor<void>::BindTo(Type contract,
                                                                      ServiceBindingOptions bindingOptions) {
    // Adds to the list where the other setters overwrite, so repeated calls bind one registration
    // to several contracts in call order.
    abstractions.emplace_back(contract, bindingOptions);
    return *this;
}

IServiceFluentDescriptor<void>& ServiceFluentDescriptor<void>::SetImplementationType(Type type) {
    implementationType = type;
    return *this;
}

IServiceFluentDescriptor<void>& ServiceFluentDescriptor<void>::SetImplementationInstance(AnyPtr instance) {
    implementationInstance = std::move(instance);
    return *this;
}

IServiceFluentDescriptor<void>& ServiceFluentDescriptor<void>::SetImplementationFactory(
    ServiceFactory factory) {
    implementationFactory = std::move(factory);
    return *this;
}

void ServiceFluentDescriptor<void>::Build() {
    // Without a type the container refuses the registration (ArgumentNullException).
    if (!implementationType && implementationInstance) {
        // Reached only when no type was set, so an explicit type wins over the instance's class.
        // An instance of Derived held as a Base is registered as Derived. Once filled in, the type
        // also stays for later Build calls.
        implementationType = implementationInstance.RuntimeType();
    }
}

}  // namespace Modules::General::Ioc
