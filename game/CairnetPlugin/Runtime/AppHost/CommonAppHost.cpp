/*
 * Drives a host through two flags, isLaunched and isPaused, which decide whether a resume, pause
 * or quit call has an effect. RunAsync ends in ProcessAppLaunch, which opens that gate; before it
 * and after a completed quit, those calls return at once. On launch and resume the dispatcher's
 * handlers come before the host's own event; on pause and quit the event comes first and the
 * handlers follow in reverse. The relay component shares ownership of the host, while the host
 * keeps a plain pointer back.
 */
#include "game/CairnetPlugin/Runtime/AppHost/CommonAppHost.h"

#include "engine/base/Exceptions.h"
#include "engine/platform/java/JavaVm.h"
#include "engine/scene/GameObject.h"
#include "game/CairnetPlugin/Runtime/AppHost/AppHost.h"
#include "game/CairnetPlugin/Runtime/AppHost/CommonAppHostBehaviour.h"
#include "game/CairnetPlugin/Runtime/Storage/IStorageService.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/FluentGeneralExtensions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceFluentDescriptorExtensions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceProviderExtension.h"

namespace Modules::Cairnet {

namespace Ioc = General::Ioc;

namespace {

// Raised when the plugins hub changes while the run walks it.
[[noreturn]] void ThrowModified() {
    throw engine::InvalidOperationException(
        "Collection was modified; enumeration operation may not execute.");
}

}  // namespace

CommonAppHost::CommonAppHost(std::shared_ptr<Ioc::IServiceContainer> container,
                             std::shared_ptr<Ioc::IEventAggregator> aggregator,
                             std::shared_ptr<Cairnet::AppLifecycleDispatcher> dispatcher,
                             std::shared_ptr<AppHostPluginsHub> pluginsHub)
    : serviceContainer(std::move(container)),
      eventAggregator(std::move(aggregator)),
      appLifecycleDispatcher(std::move(dispatcher)),
      plugins(std::move(pluginsHub)) {}

CommonAppHost::~CommonAppHost() = default;

// Runs during construction, when no shared_ptr owns the host yet and shared_from_this cannot be
// used, hence the plain reference to this.
void CommonAppHost::RegisterInContainer() {
    auto descriptor = Ioc::ServiceFluentDescriptorExtensions::CreateService(*serviceContainer);
    descriptor->SetImplementationInstance(Ioc::AnyPtr::Unowned(this))
        .BindTo<IAppHost>(Ioc::ServiceBindingOptions::Exclusive);
    Ioc::FluentGeneralExtensions::AsSingleton(descriptor);
}

std::shared_ptr<Storage::IStorageService> CommonAppHost::StorageService() {
    // Resolved on the first call and then kept, so a storage service bound in the container later
    // does not replace it. Plugins can thus register theirs before anyone asks.
    if (!storageService) {
        storageService =
            Ioc::ServiceProviderExtension::GetRequiredService<Storage::IStorageService>(*serviceContainer);
    }
    return storageService;
}

engine::Task<> CommonAppHost::RunAsync() {
    // Held in the coroutine, so the host stays alive while the run is suspended.
    const auto self = shared_from_this();
    AppHost::AttachAppHost(self);

    engine::GameObject* holder = engine::GameObject::Create("CairnetAppHost");
    auto* behaviour = holder->AddComponent<CommonAppHostBehaviour>();
    // This reference keeps the host alive as long as the relay holds it; the pointer stored the
    // other way is cleared in the relay's OnDestroy, which avoids a cycle of owners.
    behaviour->appHost = self;
    appHostBehaviour = behaviour;
    engine::Object::DontDestroyOnLoad(holder);

    // Awaited before the version is read, so changes to the hub during the platform's start do not
    // count as modification.
    co_await RunAsyncImpl();

    // Layer by layer, highest first: every plugin of a layer is configured, then every one is run.
    const auto version = plugins->Version();
    const std::size_t chunkCount = plugins->Chunks().size();
    for (std::size_t c = 0; c < chunkCount; ++c) {
        if (plugins->Version() != version) {
            ThrowModified();
        }
        const auto chunk = plugins->Chunks()[c];
        for (std::size_t p = 0; p < chunk->Plugins().size(); ++p) {
            // A copy, not a reference into the vector: the plugin must outlive its own suspended
            // task even if the hub lets go of it meanwhile.
            const auto plugin = chunk->Plugins()[p];
            co_await plugin->ConfigureAsync(*this);
            // Checked right after the await, before the loop reads the chunk again. A plugin that
            // adds or removes another one thus ends the run here, and the launch is not reached.
            if (plugins->Version() != version) {
                ThrowModified();
            }
        }
        // With A and B in the higher layer and C below, the calls are configure A, configure B,
        // run A, run B, configure C, run C. A plugin can rely on its whole layer being configured
        // when it runs.
        for (std::size_t p = 0; p < chunk->Plugins().size(); ++p) {
            const auto plugin = chunk->Plugins()[p];
            co_await plugin->RunAsync(*this);
            if (plugins->Version() != version) {
                ThrowModified();
            }
        }
    }

    ProcessAppLaunch();
}

void CommonAppHost::ProcessAppLaunch() {
    if (isLaunched) {
        return;
    }
    // Set before the handlers are called, so a launch request from one of them returns at once,
    // and the resume below passes its guard.
    isLaunched = true;
    appLifecycleDispatcher->EnumerateForward([](IAppLifecycleHandler& handler) { handler.OnAppLaunch(); });
    OnAppLaunch();
    // isPaused starts out true, so this call gets through and the launch delivers the first
    // resume.
    ProcessAppResume();
}

void CommonAppHost::ProcessAppResume() {
    if (!isLaunched || !isPaused) {
        return;
    }
    isPaused = false;
    appLifecycleDispatcher->EnumerateForward([](IAppLifecycleHandler& handler) { handler.OnAppResume(); });
    OnAppResume();
}

void CommonAppHost::ProcessAppPause() {
    if (!isLaunched || isPaused) {
        return;
    }
    // Set before the calls, so a nested pause does nothing.
    isPaused = true;
    OnAppPause();
    appLifecycleDispatcher->EnumerateBackward([](IAppLifecycleHandler& handler) { handler.OnAppPause(); });
}

void CommonAppHost::ProcessAppQuit() {
    if (!isLaunched) {
        return;
    }
    // Keeps the host alive to the end of this method, whatever detaching releases.
    const auto self = shared_from_this();
    // Does nothing when the host is already paused, so handlers are not paused twice before
    // quitting.
    ProcessAppPause();
    std::vector<std::exception_ptr> exceptions;
    // Caught here so that a failing quit event does not keep the handlers from being told.
    try {
        OnAppQuit();
    } catch (...) {
        exceptions.push_back(std::current_exception());
    }
    appLifecycleDispatcher->EnumerateBackwardSafely(
        [](IAppLifecycleHandler& handler) { handler.OnAppQuit(); }, exceptions);
    // Cleared after the handlers have run, so they still see a launched host; a later quit returns
    // at the guard.
    isLaunched = false;
    AppHost::DetachAppHost(self);
    if (!exceptions.empty()) {
        throw engine::AggregateException(std::move(exceptions));
    }
}

CommonAppHostAndroid::CommonAppHostAndroid(std::shared_ptr<Ioc::IServiceContainer> container,
                                           std::shared_ptr<Ioc::IEventAggregator> aggregator,
                                           std::shared_ptr<Cairnet::AppLifecycleDispatcher> dispatcher,
                                           std::shared_ptr<AppHostPluginsHub> pluginsHub)
    : CommonAppHost(std::move(container), std::move(aggregator), std::move(dispatcher),
                    std::move(pluginsHub)) {
    RegisterInContainer();
}

// Not a coroutine: the Java call is made as soon as this is called, and the returned task is
// already complete.
engine::Task<> CommonAppHostAndroid::RunAsyncImpl() {
    appHostClass = engine::JavaVm::Instance().FindClass(AppHostClassName);
    appHostClass->CallStatic("run");
    return engine::Task<>::CompletedTask();
}

CommonAppHostDummy::CommonAppHostDummy(std::shared_ptr<Ioc::IServiceContainer> container,
                                       std::shared_ptr<Ioc::IEventAggregator> aggregator,
                                       std::shared_ptr<Cairnet::AppLifecycleDispatcher> dispatcher,
                                       std::shared_ptr<AppHostPluginsHub> pluginsHub)
    : CommonAppHost(std::move(container), std::move(aggregator), std::move(dispatcher),
                    std::move(pluginsHub)) {
    RegisterInContainer();
}

}  // namespace Modules::Cairnet
