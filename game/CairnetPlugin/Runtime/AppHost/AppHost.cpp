/*
 * Holds a single process-wide application host and hands out builders for new ones. Attach, detach
 * and Instance work on one shared pointer, so a different host can be attached only after the
 * current one is detached or the game state is reset.
 */
#include "game/CairnetPlugin/Runtime/AppHost/AppHost.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "game/CairnetPlugin/Runtime/Storage/StorageServicePlugin.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::Cairnet {

namespace {

// Built on first use, so it does not depend on the order in which static objects are set up.
std::shared_ptr<IAppHost>& Attached() {
    static std::shared_ptr<IAppHost> instance;
    return instance;
}

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services, [] { Attached().reset(); });

}  // namespace

std::shared_ptr<IAppHost> AppHost::Instance() {
    return Attached();
}

std::shared_ptr<CommonAppHostBuilder> AppHost::CreateDefault() {
    auto builder = std::make_shared<CommonAppHostBuilder>();
    Storage::StorageServicePluginExtension::AddStorageService(*builder);
    return builder;
}

void AppHost::AttachAppHost(const std::shared_ptr<IAppHost>& appHost) {
    auto& attached = Attached();
    if (attached == appHost) {
        return;
    }
    if (attached) {
        throw engine::InvalidOperationException("Another application host is already active.");
    }
    attached = appHost;
}

void AppHost::DetachAppHost(const std::shared_ptr<IAppHost>& appHost) {
    auto& attached = Attached();
    // Without the first test, detaching null while nothing is attached would count as a match and
    // skip the warning.
    if (attached && attached == appHost) {
        attached.reset();
        return;
    }
    engine::Log::Warning("Failed to detach application host because it is not attached.");
}

}  // namespace Modules::Cairnet
