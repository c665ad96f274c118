/*
 * Declares a start-up service that is also a scene component, so its instance lives on a game
 * object rather than standing alone. TestInitializationQueue passes the queue a template object
 * for it and later reads ObjectName through IServiceC, which shows which scene object carries the
 * service.
 */
#pragma once

#include <string>

#include "engine/scene/ComponentT.h"
#include "engine/scene/GameObject.h"
#include "game/GeneralPlugin/Runtime/Samples/InitializationQueue/IServiceC.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace InitializationQueueSample {

// A start-up service carried by a scene object made from a template (order -1).
class ServiceC final : public engine::ComponentT<ServiceC>,
                       public IServiceC,
                       public Modules::General::Abstraction::IInitializableService {
public:
    // Gives order -1, where ServiceB gives 1, and names IServiceC as the interface, which is the
    // type that OnInitComplete looks up.
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(-1, Modules::General::Ioc::TypeOf<IServiceC>());
    }

    // Reads the name from the owning game object on each call, so a renamed object gives its new
    // name. The component must be attached to an object.
    std::string ObjectName() const override { return GetGameObject().Name(); }
    void InitializeService(Modules::General::Ioc::IServiceContainer& container,
                           engine::Delegate<void()> onCompleteCallback,
                           engine::Delegate<void(Modules::General::Abstraction::IInitializableService&,
                                                 Modules::General::Abstraction::InitializationStatus)>
                               onErrorCallback) override;
};

}  // namespace InitializationQueueSample

ENGINE_REGISTER_TYPE(InitializationQueueSample::ServiceC, "InitializationQueueSample", "ServiceC");
