/*
 * Looks up the current application host on each call and returns a reference to its storage
 * service, throwing when there is no host; no reference is kept here.
 */
#include "game/CairnetPlugin/Runtime/Storage/StorageServiceHost.h"

#include "engine/base/Exceptions.h"
#include "game/CairnetPlugin/Runtime/AppHost/AppHost.h"

namespace Modules::Cairnet::Storage {

IStorageService& StorageServiceHost::Require() {
    const auto host = AppHost::Instance();
    if (!host) {
        throw engine::InvalidOperationException(
            "No application host is running: storage is reached through AppHost.Instance, which is empty.");
    }
    return *host->StorageService();
}

}  // namespace Modules::Cairnet::Storage
