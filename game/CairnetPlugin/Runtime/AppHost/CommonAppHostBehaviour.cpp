/*
 * Forwards engine callbacks to the host while holding a reference to it; OnDestroy gives that
 * reference up, after which the other callbacks do nothing.
 */
#include "game/CairnetPlugin/Runtime/AppHost/CommonAppHostBehaviour.h"

#include "engine/base/Log.h"
#include "game/CairnetPlugin/Runtime/AppHost/CommonAppHost.h"

namespace Modules::Cairnet {

void CommonAppHostBehaviour::OnApplicationPause(bool paused) {
    if (!appHost) {
        return;
    }
    if (paused) {
        appHost->ProcessAppPause();
    } else {
        appHost->ProcessAppResume();
    }
}

void CommonAppHostBehaviour::Update() {
    if (appHost) {
        appHost->ProcessUpdate();
    }
}

void CommonAppHostBehaviour::OnDestroy() {
    // Emptying the member first turns later callbacks into no-ops, while the local reference keeps
    // the host alive until quitting is done.
    const auto host = std::move(appHost);
    if (!host) {
        return;
    }
    if (host->appHostBehaviour == this) {
        host->appHostBehaviour = nullptr;
    }
    // The end of the application: nobody is left to catch the failures of quitting.
    try {
        host->ProcessAppQuit();
    } catch (...) {
        engine::Log::Exception(std::current_exception(), "CairnetAppHost");
    }
}

}  // namespace Modules::Cairnet
