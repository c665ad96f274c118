#pragma once

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"

namespace Modules::General {

// The regional availability gate (start-up order 3, no contract): when the A/B switch
// IsApplicationEnabled is off, a dialog without buttons ("Error" / "Sorry, this game is unavailable
// in your country") is shown and the step fails, so no later service starts. A missing A/B service,
// or one that cannot give the data, allows the application.
class RemoteAvailabilityService : public Abstraction::IInitializableService {
public:
    static constexpr const char* PopupTitle = "Error";
    static constexpr const char* PopupMessage = "Sorry, this game is unavailable in your country";

    static InitQueueServiceAttribute InitQueueService() { return InitQueueServiceAttribute(3); }

    void InitializeService(Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
                           engine::Delegate<void(IInitializableService&, Abstraction::InitializationStatus)>
                               onErrorCallback) override;
};

}  // namespace Modules::General

ENGINE_REGISTER_TYPE(Modules::General::RemoteAvailabilityService, "Modules.General",
                     "RemoteAvailabilityService", Modules::General::Abstraction::IInitializableService);
