#pragma once

#include <memory>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/Scripts/Game/GameServices/AbTestServices/InGameAbTestData.h"

namespace Game::GameServices::AbTestServices {

// Takes the game's A/B record from the A/B service at start-up (order 105, own class). Without a
// ready A/B service, or a record of the type, it warns and leaves the record empty; start-up goes on.
class AbTestDataService : public Modules::General::Abstraction::IInitializableService {
public:
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(
            105, Modules::General::Ioc::TypeOf<AbTestDataService>());
    }

    std::shared_ptr<InGameAbTestData> inGameAbTestData;

    void InitializeService(
        Modules::General::Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
        engine::Delegate<void(IInitializableService&, Modules::General::Abstraction::InitializationStatus)>
            onErrorCallback) override;
};

}  // namespace Game::GameServices::AbTestServices

ENGINE_REGISTER_TYPE(Game::GameServices::AbTestServices::AbTestDataService,
                     "Game.GameServices.AbTestServices", "AbTestDataService",
                     Modules::General::Abstraction::IInitializableService);
