#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Type.h"

namespace Modules::General::InAppUpdate {

// Compares the installed version with the store's and offers or forces an update.
class IInAppUpdateChecker {
public:
    virtual ~IInAppUpdateChecker() = default;

    virtual void CheckForUpdates(engine::Delegate<void(bool)> callback) = 0;
};

}  // namespace Modules::General::InAppUpdate

ENGINE_REGISTER_TYPE(Modules::General::InAppUpdate::IInAppUpdateChecker, "Modules.General.InAppUpdate",
                     "IInAppUpdateChecker");
