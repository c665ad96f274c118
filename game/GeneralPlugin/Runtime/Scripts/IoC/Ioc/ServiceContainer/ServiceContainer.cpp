/*
 * Forwards every container call to one ServiceProviderEngine, which the constructor creates once
 * the options have passed their check.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceContainer.h"

#include <utility>

#include "engine/base/Exceptions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceProviderEngine.h"

namespace Modules::General::Ioc {

namespace {

// Runs before the engine is made, so a refused mode throws without an engine having been created.
// Null is replaced first because the mode check dereferences the pointer.
std::shared_ptr<ServiceContainerOptions> Checked(std::shared_ptr<ServiceContainerOptions> options) {
    if (!options) {
        options = ServiceContainerOptions::Default();
    }
    if (options->Mode() != ServiceContainerMode::RuntimeMultiThread) {
        throw engine::NotSupportedException("Mode");
    }
    return options;
}

}  // namespace

ServiceContainer::ServiceContainer(std::shared_ptr<ServiceContainerOptions> options)
    : engine(std::make_shared<ServiceProviderEngine>(Checked(std::move(options)))) {}

// Drops this container's share of the engine without calling Dispose() itself; another holder of
// the shared pointer would keep the engine alive.
ServiceContainer::~ServiceContainer() = default;

int ServiceContainer::Count() const {
    return engine->Count();
}
void ServiceContainer::AddService(const IServiceDescriptor& descriptor) {
    engine->AddService(descriptor);
}
bool ServiceContainer::RemoveService(const IServiceDescriptor& descriptor) {
    return engine->RemoveService(descriptor);
}
AnyPtr ServiceContainer::GetService(Type serviceType) {
    return engine->GetService(serviceType);
}
std::shared_ptr<IServiceScope> ServiceContainer::CreateScope() {
    return engine->CreateScope();
}
void ServiceContainer::Dispose() {
    engine->Dispose();
}

}  // namespace Modules::General::Ioc
