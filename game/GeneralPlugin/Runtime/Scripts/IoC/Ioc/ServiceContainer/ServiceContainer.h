#pragma once

#include <memory>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IServiceContainer.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceContainerOptions.h"

namespace Modules::General::Ioc {

class ServiceProviderEngine;

// The dependency-injection container: services are registered once per implementation type, bound
// to contracts with a lifetime, and resolved on demand with their constructor dependencies. A new
// container already answers IServiceProvider, IServiceContainer and IServiceScopeFactory with its
// engine. Safe to call from any thread.
class ServiceContainer final : public IServiceContainer {
public:
    // Null options mean ServiceContainerOptions::Default(); a mode other than RuntimeMultiThread is
    // NotSupportedException("Mode").
    explicit ServiceContainer(std::shared_ptr<ServiceContainerOptions> options = nullptr);
    ~ServiceContainer() override;
    ServiceContainer(const ServiceContainer&) = delete;
    ServiceContainer& operator=(const ServiceContainer&) = delete;

    int Count() const override;
    void AddService(const IServiceDescriptor& descriptor) override;
    bool RemoveService(const IServiceDescriptor& descriptor) override;
    AnyPtr GetService(Type serviceType) override;
    std::shared_ptr<IServiceScope> CreateScope() override;
    void Dispose() override;

private:
    std::shared_ptr<ServiceProviderEngine> engine;
};

}  // namespace Modules::General::Ioc

ENGINE_REGISTER_TYPE(Modules::General::Ioc::ServiceContainer, "Modules.General.Ioc", "ServiceContainer",
                     Modules::General::Ioc::IServiceContainer);
