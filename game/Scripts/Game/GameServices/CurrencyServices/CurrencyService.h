#pragma once

#include <memory>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"

namespace Game::BusinessLogic::Models {
class SimpleResourceCollection;
}

namespace Game::GameServices::CurrencyServices {

// Coins and gems on the player's "SimpleResources" collection. A start-up service without start-up
// work (order 102, contract ICurrencyService). Main thread only.
class CurrencyService final : public ICurrencyService {
public:
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(102,
                                                           Modules::General::Ioc::TypeOf<ICurrencyService>());
    }

    // Both answer 0 while the resource does not exist (or the player data is not there).
    float SmallTokenAmount() const override;
    float BigTokenAmount() const override;
    // Changes the resource (the model refuses a balance below 0 with "The value cannot be less than
    // 0", and then nothing is raised), raises the amount event with the change, then OnTokenAdded
    // with the new balance.
    void AddSmallToken(float amount) override;
    void AddBigToken(float amount) override;
    void AddToken(float amount, BusinessLogic::Models::SimpleResourceType type) override;

private:
    static std::shared_ptr<BusinessLogic::Models::SimpleResourceCollection> Resources();
    static float Amount(const char* key);
    void Add(const char* key, float amount, engine::Event<float>& changed,
             BusinessLogic::Models::SimpleResourceType type);
};

}  // namespace Game::GameServices::CurrencyServices

ENGINE_REGISTER_TYPE(Game::GameServices::CurrencyServices::CurrencyService,
                     "Game.GameServices.CurrencyServices", "CurrencyService",
                     Game::GameServices::CurrencyServices::ICurrencyService);
