#pragma once

#include "game/CairnetPlugin/Runtime/Storage/IStorageService.h"

namespace Modules::Cairnet::Storage {

// The storage service of the running application host, for the storage classes that reach it
// through the host.
class StorageServiceHost {
public:
    // InvalidOperationException "No application host is running: storage is reached through
    // AppHost.Instance, which is empty." when no host is attached.
    static IStorageService& Require();
};

}  // namespace Modules::Cairnet::Storage
