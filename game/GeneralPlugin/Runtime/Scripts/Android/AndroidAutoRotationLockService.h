#pragma once

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"

namespace Modules::General {

// Start-up service (order 5, no contract): when the build allows two or more orientations, makes
// the object "AndroidAutoRotationLock" that follows the system's rotation switch. Completes at once.
class AndroidAutoRotationLockService : public Abstraction::IInitializableService {
public:
    static constexpr const char* LockObjectName = "AndroidAutoRotationLock";

    static InitQueueServiceAttribute InitQueueService() { return InitQueueServiceAttribute(5); }

    void InitializeService(Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
                           engine::Delegate<void(IInitializableService&, Abstraction::InitializationStatus)>
                               onErrorCallback) override;
};

}  // namespace Modules::General

ENGINE_REGISTER_TYPE(Modules::General::AndroidAutoRotationLockService, "Modules.General",
                     "AndroidAutoRotationLockService", Modules::General::Abstraction::IInitializableService);
