#pragma once

#include "engine/async/Task.h"
#include "game/CairnetPlugin/Runtime/AppHost/AppHostLayer.h"

namespace Modules::Cairnet {

class IAppHost;
class IAppHostBuilder;

// A part of the application host, identified by its exact run-time type (one per host). The host
// configures and runs its plugins layer by layer, the highest layer first.
class IAppHostPlugin {
public:
    virtual ~IAppHostPlugin() = default;
    virtual AppHostLayer Layer() const = 0;
    virtual void Setup(IAppHostBuilder& appHostBuilder) = 0;
    virtual engine::Task<> ConfigureAsync(IAppHost& appHost) = 0;
    virtual engine::Task<> RunAsync(IAppHost& appHost) = 0;
};

}  // namespace Modules::Cairnet
