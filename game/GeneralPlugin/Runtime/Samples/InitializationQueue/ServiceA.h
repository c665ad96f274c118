/*
 * Declares two interchangeable implementations of IServiceA that can also be initialized at
 * start-up. Each describes itself through a static InitQueueService, which gives its order and the
 * interface it stands for, and then does its work through InitializeService and Test.
 */
#pragma once

#include "game/GeneralPlugin/Runtime/Samples/InitializationQueue/IServiceA.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace InitializationQueueSample {

// A plain start-up service that finishes at once (order 10).
class ServiceA : public IServiceA, public Modules::General::Abstraction::IInitializableService {
public:
    // Static, so the order and the service type can be read before any instance exists. It names
    // the interface, not ServiceA, so users can depend on IServiceA alone.
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(10, Modules::General::Ioc::TypeOf<IServiceA>());
    }

    ServiceA();
    void InitializeService(Modules::General::Ioc::IServiceContainer& container,
                           engine::Delegate<void()> onCompleteCallback,
                           engine::Delegate<void(Modules::General::Abstraction::IInitializableService&,
                                                 Modules::General::Abstraction::InitializationStatus)>
                               onErrorCallback) override;
    void Test() override;
};

// A stand-in for ServiceA in tests (order 10); the sample does not add it.
class ServiceAMock : public IServiceA, public Modules::General::Abstraction::IInitializableService {
public:
    // The same order and interface as ServiceA, so the mock can take its place without changes to
    // code that uses IServiceA.
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(10, Modules::General::Ioc::TypeOf<IServiceA>());
    }

    // Logs nothing, unlike ServiceA's version.
    void InitializeService(Modules::General::Ioc::IServiceContainer& container,
                           engine::Delegate<void()> onCompleteCallback,
                           engine::Delegate<void(Modules::General::Abstraction::IInitializableService&,
                                                 Modules::General::Abstraction::InitializationStatus)>
                               onErrorCallback) override;
    void Test() override;
};

}  // namespace InitializationQueueSample

// Placed outside the namespace, hence the fully qualified type names.
ENGINE_REGISTER_TYPE(InitializationQueueSample::ServiceA, "InitializationQueueSample", "ServiceA");
ENGINE_REGISTER_TYPE(InitializationQueueSample::ServiceAMock, "InitializationQueueSample", "ServiceAMock");
