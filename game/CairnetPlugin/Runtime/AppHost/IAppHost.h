#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "game/CairnetPlugin/Runtime/AppHost/AppLifecycleDispatcher.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/IEventAggregator.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IServiceContainer.h"

namespace Modules::Cairnet::Storage {
class IStorageService;
}

namespace Modules::Cairnet {

// The composition root of an application: its services, its event bus, its lifecycle handlers and
// its storage, started by RunAsync.
class IAppHost {
public:
    virtual ~IAppHost() = default;
    virtual General::Ioc::IServiceContainer& ServiceContainer() = 0;
    virtual General::Ioc::IEventAggregator& EventAggregator() = 0;
    virtual IAppLifecycleDispatcher& AppLifecycleDispatcher() = 0;
    virtual std::shared_ptr<Storage::IStorageService> StorageService() = 0;
    virtual engine::Task<> RunAsync() = 0;
};

}  // namespace Modules::Cairnet
