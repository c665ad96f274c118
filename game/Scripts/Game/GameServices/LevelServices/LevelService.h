#pragma once

#include <memory>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/Scripts/Game/BusinessLogic/MessageBus/ISubscription.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevelCategories.h"

namespace Game::BusinessLogic::Base {
class IContextService;
}

namespace Game::GameServices::LevelServices {

// Counts the level changes since launch for the coupon offer. A start-up service without start-up
// work (order 101, own class); the application calls Initialize after the queue. Initialize also
// points the character's hit points at the player's current level. Main thread only.
class LevelService {
public:
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(101,
                                                           Modules::General::Ioc::TypeOf<LevelService>());
    }

    LevelService() = default;
    ~LevelService();
    LevelService(const LevelService&) = delete;
    LevelService& operator=(const LevelService&) = delete;

    // Listens to the level-changed message of the player's "CurrentLevel" (warns without the player
    // data).
    void Initialize();

    int LevelCountForCoupon() const { return levelCountForCoupon; }
    void LevelCountForCoupon(int value) { levelCountForCoupon = value; }
    void ResetLevelForCoupon() { levelCountForCoupon = 0; }

private:
    using LevelChangedMessage = BusinessLogic::Models::CurrentLevelCategories::LevelChangedMessage;
    void OnLevelChanged(const std::shared_ptr<LevelChangedMessage>& message);

    int levelCountForCoupon = 0;
    std::shared_ptr<BusinessLogic::Base::IContextService> context;
    std::shared_ptr<BusinessLogic::MessageBus::ISubscription<LevelChangedMessage>> subscription;
};

}  // namespace Game::GameServices::LevelServices

ENGINE_REGISTER_TYPE(Game::GameServices::LevelServices::LevelService, "Game.GameServices.LevelServices",
                     "LevelService");
