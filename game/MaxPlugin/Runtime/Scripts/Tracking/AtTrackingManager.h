#pragma once

#include <optional>

#include "engine/base/Event.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAtTrackingManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Modules::Max {

// The user's tracking-authorization status. This platform asks nothing: the start reports
// NotDetermined at once and hands the queue's completion to the main thread. Queue order -101.
class AtTrackingManager : public General::Abstraction::IAtTrackingManager,
                          public General::Abstraction::IInitializableService {
public:
    using Status = General::Abstraction::UserAuthorizationStatus;

    static General::InitQueueServiceAttribute InitQueueService() {
        return General::InitQueueServiceAttribute(
            -101, General::Ioc::TypeOf<General::Abstraction::IAtTrackingManager>());
    }

    // Raised with the answer of a request, and with every change of the stored status.
    static engine::Event<Status>& OnAuthorizationRequestDone();
    static engine::Event<Status>& OnAuthorizationStatusChange();
    // Forgets the subscribers (tests).
    static void ResetEvents();

    Status AuthorizationStatus() const override { return status.value_or(Status::NotDetermined); }
    void SetAuthorizationStatus(Status value);
    bool IsIDFAAvailable() const { return AuthorizationStatus() == Status::Authorized; }

    void InitializeService(
        General::Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
        engine::Delegate<void(IInitializableService&, General::Abstraction::InitializationStatus)>
            onErrorCallback) override;
    void Initialize(engine::Delegate<void()> callback) override;

private:
    std::optional<Status> status;
};

}  // namespace Modules::Max

ENGINE_REGISTER_TYPE(Modules::Max::AtTrackingManager, "Modules.Max", "AtTrackingManager",
                     Modules::General::Abstraction::IAtTrackingManager,
                     Modules::General::Abstraction::IInitializableService);
