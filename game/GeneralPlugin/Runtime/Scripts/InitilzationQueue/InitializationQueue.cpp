/*
 * Turns declared services into running ones, one after another. Configuration bindings and
 * AddService calls become records in services; Apply makes an instance for each, sorts the copies
 * into queue and hands over to RegisterService. From there control goes round by callback:
 * RegisterService starts one service, its report comes back through Finish or Fail, and Finish
 * calls RegisterService again until queue is empty and onComplete runs. Callbacks and event
 * handlers must be set before Apply, since a service may report before its InitializeService call
 * has even returned.
 */
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitializationQueue.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Templates.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/PlatformInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/ListExtensions.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/ServiceClassRegistry.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceFluentDescriptorExtensions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::General {

namespace {

constexpr const char* LogTag = "[InitializationQueue]";

// The local static is built on first use, so it exists even for code that asks for it during
// static initialisation.
std::unique_ptr<InitializationQueue>& Holder() {
    static std::unique_ptr<InitializationQueue> instance;
    return instance;
}

const char* StatusName(Abstraction::InitializationStatus status) {
    switch (status) {
        case Abstraction::InitializationStatus::None:
            return "None";
        case Abstraction::InitializationStatus::Success:
            return "Success";
        case Abstraction::InitializationStatus::Failed:
            return "Failed";
        case Abstraction::InitializationStatus::Warning:
            return "Warning";
        case Abstraction::InitializationStatus::Skipped:
            return "Skipped";
    }
    return "Unknown";
}

}  // namespace

InitializationQueue::InitializationQueue() : defaultContainer(Services::Container()) {}

InitializationQueue& InitializationQueue::Instance() {
    auto& instance = Holder();
    if (!instance) {
        instance.reset(new InitializationQueue());
    }
    return *instance;
}

void InitializationQueue::Reset() {
    Holder().reset();
}

InitializationQueue& InitializationQueue::SetOnComplete(CompleteCallback callback) {
    onComplete = std::move(callback);
    return *this;
}

InitializationQueue& InitializationQueue::SetOnError(ErrorCallback callback) {
    onError = std::move(callback);
    return *this;
}

bool InitializationQueue::CheckSeviceSupportPlatform(SupportedPlarforms supportedPlarforms,
                                                     AndroidTarget target) noexcept {
    // Each known store maps to one flag: Amazon passes with a mask of Google and Amazon but not
    // with Google alone. A target outside the three cases is refused even with All.
    SupportedPlarforms flag;
    switch (target) {
        case AndroidTarget::GooglePlay:
            flag = SupportedPlarforms::Google;
            break;
        case AndroidTarget::Amazon:
            flag = SupportedPlarforms::Amazon;
            break;
        case AndroidTarget::Huawei:
            flag = SupportedPlarforms::Huawei;
            break;
        default:
            return false;
    }
    return HasFlag(supportedPlarforms, flag);
}

InitializationQueue& InitializationQueue::AddDeclared(const ServiceClass& serviceClass,
                                                      engine::GameObject* serviceTemplate,
                                                      Ioc::AnyPtr serviceAsset) {
    const auto& attribute = serviceClass.Attribute();
    if (!attribute) {
        throw engine::ArgumentException("Type " + serviceClass.Type().Name() +
                                        " must implement by InitQueueServiceAttribute attribute!");
    }
    // Keeps the address of serviceClass, which must therefore outlive the queue. The last member,
    // registerable, stays empty here and is filled only in the copies Apply makes.
    services.push_back(InitializableService{&serviceClass,
                                            attribute->Order(),
                                            attribute->BindTo(),
                                            engine::Ref<engine::GameObject>(serviceTemplate),
                                            std::move(serviceAsset),
                                            {}});
    return *this;
}

void InitializationQueue::Apply(const InitializationQueueConfiguration& configuration) {
    for (const auto& binding : configuration.ServiceBindings()) {
        // Tested before the class lookup, so a binding meant for another store is passed over
        // silently even when its class is not registered in this build.
        if (!CheckSeviceSupportPlatform(binding.supportedPlarforms, PlatformInfo::AndroidTarget())) {
            continue;
        }
        const ServiceClass* serviceClass = ServiceClassRegistry::Find(binding.serviceClass);
        if (serviceClass == nullptr) {
            engine::Log::Error("Type " + binding.serviceClass +
                               " doesn't exists. Check your Initialization Queue Configurator");
            continue;
        }
        engine::GameObject* serviceTemplate =
            binding.serviceTemplate.empty() ? nullptr : engine::Templates::Load(binding.serviceTemplate);
        Ioc::AnyPtr serviceAsset =
            binding.serviceAsset.empty() ? Ioc::AnyPtr() : serviceClass->LoadAsset(binding.serviceAsset);
        AddDeclared(*serviceClass, serviceTemplate, std::move(serviceAsset));
    }
    Apply();
}

void InitializationQueue::Apply() {
    queue.clear();
    for (const InitializableService& service : services) {
        Ioc::AnyPtr instance = Create(service);
        if (!instance) {
            continue;
        }
        // The instance goes into a copy, so the entry in services remains a plain declaration from
        // which a further Apply can create again.
        InitializableService record = service;
        record.registerable = std::move(instance);
        queue.push_back(std::move(record));
    }
    // Equal orders have no defined relative order.
    std::sort(queue.begin(), queue.end(),
              [](const InitializableService& a, const InitializableService& b) { return a.order < b.order; });
    // With orders 10, -250 and 3 the queue now holds -250, 3, 10.
    RegisterService();
}

Ioc::AnyPtr InitializationQueue::Create(const InitializableService& service) {
    const std::string name = service.serviceType->Type().FullName();
    // A template takes precedence: when both are set, serviceAsset is not looked at.
    if (service.serviceTemplate) {
        engine::GameObject* copy = engine::Object::Instantiate(service.serviceTemplate.Get());
        if (copy == nullptr) {
            engine::Log::Error(std::string(LogTag) + " the template of " + name + " was not copied; skipped");
            return {};
        }
        Ioc::AnyPtr component = service.serviceType->ComponentOf(*copy);
        if (!component) {
            engine::Log::Error(std::string(LogTag) + " the template copy '" + copy->Name() + "' has no " +
                               name + "; skipped");
            // The copy is already a live object, so returning without this would leave it behind
            // with no service to use it.
            engine::Object::Destroy(copy);
            return {};
        }
        engine::Object::DontDestroyOnLoad(copy);
        return component;
    }
    // An asset is used as the service itself, not duplicated, so its state is shared with whoever
    // else holds it.
    Ioc::AnyPtr instance = service.serviceAsset ? service.serviceAsset : service.serviceType->Construct();
    if (!instance) {
        engine::Log::Error(std::string(LogTag) + " no instance of " + name + " could be made; skipped");
    }
    return instance;
}

void InitializationQueue::RegisterService() {
    // The end of the chain, reached after the last Finish, or directly from Apply when no service
    // was declared or none could be created.
    if (ListExtensions::IsNullOrEmpty(queue)) {
        if (onComplete) {
            onComplete();
        }
        return;
    }
    const auto service = std::make_shared<const InitializableService>(ListExtensions::Dequeue(queue));
    onServicePreInit.Invoke(service->registerable);
    auto initializable = service->registerable.As<Abstraction::IInitializableService>();
    // Without the interface there is no report to wait for, so the instance counts as finished at
    // once and is still registered under its contract.
    if (!initializable) {
        Finish(*service);
        return;
    }
    // A report that arrives after the queue was dropped (tests reset it) is ignored. The queue keeps
    // the starting service; its callbacks reach it weakly, so a service that keeps its callbacks
    // until it reports does not keep itself alive through them.
    std::weak_ptr<const bool> alive = lifetime;
    // The local pointer ends with this function, so starting is what holds the record while the
    // service works on. The assignment also lets go of the previous record; once nothing else
    // holds that one, a repeated report from the earlier service no longer locks and is dropped.
    starting = service;
    std::weak_ptr<const InitializableService> weak = service;
    initializable->InitializeService(
        defaultContainer, CompleteCallback([this, alive, weak] {
            // The strong copy keeps the record valid throughout Finish, which takes it by
            // reference and may replace starting through RegisterService.
            const auto reported = weak.lock();
            if (!alive.expired() && reported) {
                Finish(*reported);
            }
        }),
        ErrorCallback([this, alive, weak](Abstraction::IInitializableService& reporter,
                                          Abstraction::InitializationStatus status) {
            const auto reported = weak.lock();
            if (!alive.expired() && reported) {
                Fail(*reported, reporter, status);
            }
        }));
}

void InitializationQueue::Finish(const InitializableService& service) {
    if (service.bindTo) {
        auto descriptor = Ioc::ServiceFluentDescriptorExtensions::CreateService(defaultContainer);
        descriptor->SetImplementationType(service.serviceType->Type())
            .SetImplementationInstance(service.registerable)
            .BindTo(service.bindTo, Ioc::ServiceBindingOptions::None)
            .SetLifetime(Ioc::ServiceLifetime::Singleton)
            .Apply();
    }
    // Comes after the registration and before the next start, so handlers and the following
    // service can already resolve this one.
    onServicePostInit.Invoke();
    // When a service reports from inside InitializeService, this call nests in the RegisterService
    // that started it. Code added there after InitializeService could thus run when later services
    // have already started.
    RegisterService();
}

void InitializationQueue::Fail(const InitializableService& service,
                               Abstraction::IInitializableService& reporter,
                               Abstraction::InitializationStatus status) {
    // Called for a Warning too, before that service is accepted and registered like a successful
    // one.
    if (onError) {
        onError(reporter, status);
    }
    if (status == Abstraction::InitializationStatus::Warning) {
        Finish(service);
        return;
    }
    // Any status but Warning ends here, even Success or Skipped when it arrives as an error
    // report. RegisterService is not called again, so onComplete does not run. If the third of
    // five services fails, the queue still holds two and the message says 2.
    engine::Log::Error(std::string(LogTag) + " " + service.serviceType->Type().FullName() + " reported " +
                       StatusName(status) + "; the start-up queue stops and " + std::to_string(queue.size()) +
                       " services are never started");
}

}  // namespace Modules::General

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Modules::General::InitializationQueue::Reset);

}  // namespace
