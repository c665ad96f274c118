#pragma once

#include <exception>
#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Type.h"
#include "engine/platform/java/JavaClass.h"
#include "game/CairnetPlugin/Runtime/AppHost/AppHostPluginsHub.h"
#include "game/CairnetPlugin/Runtime/AppHost/IAppHost.h"

namespace Modules::Cairnet {

class CommonAppHostBehaviour;

// The host: attaches itself as the one active host, makes the "CairnetAppHost" relay object, lets
// the platform start its half, configures and runs the plugins layer by layer, then launches.
// Afterwards the relay's pause, resume and destruction become ordered lifecycle calls until quit.
// Main thread only; the four events may be subscribed to from any thread.
//
// The host registers itself in its container (bound to IAppHost, exclusive) as a reference that does
// not own it: the host owns the container, so the container never keeps the host alive.
class CommonAppHost : public IAppHost, public std::enable_shared_from_this<CommonAppHost> {
public:
    ~CommonAppHost() override;

    General::Ioc::IServiceContainer& ServiceContainer() override { return *serviceContainer; }
    General::Ioc::IEventAggregator& EventAggregator() override { return *eventAggregator; }
    IAppLifecycleDispatcher& AppLifecycleDispatcher() override { return *appLifecycleDispatcher; }
    std::shared_ptr<Storage::IStorageService> StorageService() override;
    engine::Task<> RunAsync() override;

    engine::ThreadSafeEvent<>& AppLaunch() { return appLaunch; }
    engine::ThreadSafeEvent<>& AppResume() { return appResume; }
    engine::ThreadSafeEvent<>& AppPause() { return appPause; }
    engine::ThreadSafeEvent<>& AppQuit() { return appQuit; }

    bool IsLaunched() const { return isLaunched; }
    bool IsPaused() const { return isPaused; }
    CommonAppHostBehaviour* AppHostBehaviour() const { return appHostBehaviour; }

    // The host's entry points, called by the run and by the relay component.
    void ProcessAppLaunch();
    void ProcessAppResume();
    void ProcessAppPause();
    // Pauses first, then tells every handler even when some fail, detaches, and throws one
    // AggregateException over the failures (the event's first).
    void ProcessAppQuit();
    void ProcessUpdate() {}

protected:
    CommonAppHost(std::shared_ptr<General::Ioc::IServiceContainer> container,
                  std::shared_ptr<General::Ioc::IEventAggregator> aggregator,
                  std::shared_ptr<Cairnet::AppLifecycleDispatcher> dispatcher,
                  std::shared_ptr<AppHostPluginsHub> pluginsHub);
    // Registers the complete host in its container; the concrete hosts call it from their constructor.
    void RegisterInContainer();

    virtual engine::Task<> RunAsyncImpl() = 0;
    virtual void OnAppLaunch() { appLaunch.Invoke(); }
    virtual void OnAppResume() { appResume.Invoke(); }
    virtual void OnAppPause() { appPause.Invoke(); }
    virtual void OnAppQuit() { appQuit.Invoke(); }

private:
    friend class CommonAppHostBehaviour;

    std::shared_ptr<General::Ioc::IServiceContainer> serviceContainer;
    std::shared_ptr<General::Ioc::IEventAggregator> eventAggregator;
    std::shared_ptr<Cairnet::AppLifecycleDispatcher> appLifecycleDispatcher;
    std::shared_ptr<AppHostPluginsHub> plugins;
    std::shared_ptr<Storage::IStorageService> storageService;
    CommonAppHostBehaviour* appHostBehaviour = nullptr;
    bool isLaunched = false;
    bool isPaused = true;
    engine::ThreadSafeEvent<> appLaunch;
    engine::ThreadSafeEvent<> appResume;
    engine::ThreadSafeEvent<> appPause;
    engine::ThreadSafeEvent<> appQuit;
};

// The host used on the device: its platform part calls "run" of the Android class
// "org.cairnet.foundation.apphost.AppHost" on the main thread.
class CommonAppHostAndroid final : public CommonAppHost {
public:
    static constexpr const char* AppHostClassName = "org.cairnet.foundation.apphost.AppHost";

    CommonAppHostAndroid(std::shared_ptr<General::Ioc::IServiceContainer> container,
                         std::shared_ptr<General::Ioc::IEventAggregator> aggregator,
                         std::shared_ptr<Cairnet::AppLifecycleDispatcher> dispatcher,
                         std::shared_ptr<AppHostPluginsHub> pluginsHub);

protected:
    engine::Task<> RunAsyncImpl() override;

private:
    std::shared_ptr<engine::JavaClass> appHostClass;
};

// A host whose platform part does nothing.
class CommonAppHostDummy final : public CommonAppHost {
public:
    CommonAppHostDummy(std::shared_ptr<General::Ioc::IServiceContainer> container,
                       std::shared_ptr<General::Ioc::IEventAggregator> aggregator,
                       std::shared_ptr<Cairnet::AppLifecycleDispatcher> dispatcher,
                       std::shared_ptr<AppHostPluginsHub> pluginsHub);

protected:
    engine::Task<> RunAsyncImpl() override { return engine::Task<>::CompletedTask(); }
};

}  // namespace Modules::Cairnet

ENGINE_REGISTER_TYPE(Modules::Cairnet::IAppHost, "Modules.Cairnet", "IAppHost");
ENGINE_REGISTER_TYPE(Modules::Cairnet::CommonAppHostAndroid, "Modules.Cairnet", "CommonAppHostAndroid");
ENGINE_REGISTER_TYPE(Modules::Cairnet::CommonAppHostDummy, "Modules.Cairnet", "CommonAppHostDummy");
