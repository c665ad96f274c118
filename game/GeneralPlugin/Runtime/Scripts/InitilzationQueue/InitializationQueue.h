#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Event.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/InitializationStatus.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/AndroidTarget.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitializationQueueConfiguration.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/ServiceClass.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AnyPtr.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IServiceContainer.h"

namespace Modules::General {

// Brings the application's long-lived services up at launch: every declared service is created
// first, then they are initialised one at a time in ascending start-up order, each when the previous
// one has reported. A finished service is registered in the global container under its contract, so
// later services and all code after start-up find it. An error report other than Warning stops the
// queue for good. The game's start-up applies the configuration asset once; everything here runs on
// the main thread. Stops and skipped services are logged as errors in every build, since a stopped
// queue otherwise leaves nothing but an endless loading screen.
class InitializationQueue {
public:
    using CompleteCallback = engine::Delegate<void()>;
    using ErrorCallback =
        engine::Delegate<void(Abstraction::IInitializableService&, Abstraction::InitializationStatus)>;

    static InitializationQueue& Instance();
    // Drops the queue; the next Instance makes a new one on the current global container (tests).
    static void Reset();

    int ServicesCount() const noexcept { return static_cast<int>(services.size()); }

    // Declares T with its start-up attribute (ArgumentException when it has none), optionally with
    // the template whose copy carries it or the asset that is it.
    template <class T>
    InitializationQueue& AddService() {
        return AddDeclared(ServiceClass::Of<T>(), {}, {});
    }
    template <class T>
    InitializationQueue& AddService(engine::GameObject* serviceTemplate) {
        return AddDeclared(ServiceClass::Of<T>(), serviceTemplate, {});
    }
    template <class T>
    InitializationQueue& AddService(std::shared_ptr<T> serviceAsset) {
        return AddDeclared(ServiceClass::Of<T>(), {}, Ioc::AnyPtr(std::move(serviceAsset)));
    }

    InitializationQueue& SetOnComplete(CompleteCallback callback);
    InitializationQueue& SetOnError(ErrorCallback callback);

    // Declares the configuration's services that run on this build, then runs Apply().
    void Apply(const InitializationQueueConfiguration& configuration);
    // Creates every declared service, sorts them and starts the first.
    void Apply();

    // Raised with each created service just before it is initialised.
    engine::Event<const Ioc::AnyPtr&>& OnServicePreInit() noexcept { return onServicePreInit; }
    // Raised after each service has finished and been registered, before the next starts.
    engine::Event<>& OnServicePostInit() noexcept { return onServicePostInit; }

    // Whether a binding with these flags runs on a build for the store target.
    static bool CheckSeviceSupportPlatform(SupportedPlarforms supportedPlarforms,
                                           AndroidTarget target) noexcept;

private:
    struct InitializableService {
        const ServiceClass* serviceType = nullptr;
        int order = 0;
        Ioc::Type bindTo;
        engine::Ref<engine::GameObject> serviceTemplate;
        Ioc::AnyPtr serviceAsset;
        Ioc::AnyPtr registerable;
    };

    InitializationQueue();

    InitializationQueue& AddDeclared(const ServiceClass& serviceClass, engine::GameObject* serviceTemplate,
                                     Ioc::AnyPtr serviceAsset);
    // Nothing when the service is skipped.
    Ioc::AnyPtr Create(const InitializableService& service);
    void RegisterService();
    void Finish(const InitializableService& service);
    void Fail(const InitializableService& service, Abstraction::IInitializableService& reporter,
              Abstraction::InitializationStatus status);

    Ioc::IServiceContainer& defaultContainer;
    std::vector<InitializableService> services;
    std::vector<InitializableService> queue;
    std::shared_ptr<const InitializableService> starting;  // the service whose report is awaited
    CompleteCallback onComplete;
    ErrorCallback onError;
    engine::Event<const Ioc::AnyPtr&> onServicePreInit;
    engine::Event<> onServicePostInit;
    std::shared_ptr<const bool> lifetime = std::make_shared<const bool>(true);
};

}  // namespace Modules::General
