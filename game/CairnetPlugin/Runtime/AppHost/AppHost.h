#pragma once

#include <memory>

#include "game/CairnetPlugin/Runtime/AppHost/CommonAppHostBuilder.h"
#include "game/CairnetPlugin/Runtime/AppHost/IAppHost.h"

namespace Modules::Cairnet {

// The one attached application host. Nothing in the game starts a host: an application that wants
// one calls CreateDefault, adds its handlers and plugins, and runs it (AppHostBuilderExtension).
class AppHost {
public:
    static std::shared_ptr<IAppHost> Instance();
    // A builder that already holds the storage service plugin with a fresh configuration.
    static std::shared_ptr<CommonAppHostBuilder> CreateDefault();

    // InvalidOperationException "Another application host is already active." when another host is
    // attached; attaching the attached host again changes nothing.
    static void AttachAppHost(const std::shared_ptr<IAppHost>& appHost);
    // Warns "Failed to detach application host because it is not attached." for any other host.
    static void DetachAppHost(const std::shared_ptr<IAppHost>& appHost);
};

}  // namespace Modules::Cairnet
