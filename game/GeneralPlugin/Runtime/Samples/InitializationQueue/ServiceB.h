/*
 * Declares a start-up service that carries its own queue settings. The static InitQueueService
 * supplies an order number and the interface the service goes under. The queue hands
 * InitializeService a container and two callbacks, and TestInitializationQueue later fetches the
 * service as IServiceB to call Test.
 */
#pragma once

#include "game/GeneralPlugin/Runtime/Samples/InitializationQueue/IServiceB.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace InitializationQueueSample {

// A plain start-up service that finishes at once (order 1).
class ServiceB : public IServiceB, public Modules::General::Abstraction::IInitializableService {
public:
    // Static, so the settings can be read before an instance exists. The type given is IServiceB,
    // the same interface that OnInitComplete passes to Services::GetService.
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(1, Modules::General::Ioc::TypeOf<IServiceB>());
    }

    ServiceB();
    void InitializeService(Modules::General::Ioc::IServiceContainer& container,
                           engine::Delegate<void()> onCompleteCallback,
                           engine::Delegate<void(Modules::General::Abstraction::IInitializableService&,
                                                 Modules::General::Abstraction::InitializationStatus)>
                               onErrorCallback) override;
    void Test() override;
};

}  // namespace InitializationQueueSample

ENGINE_REGISTER_TYPE(InitializationQueueSample::ServiceB, "InitializationQueueSample", "ServiceB");
