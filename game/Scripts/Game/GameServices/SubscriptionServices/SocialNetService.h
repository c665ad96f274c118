#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Game::BusinessLogic::Models {
class SocialNetModel;
}

namespace Game::GameServices::SubscriptionServices {

// Invited friends and the weapon they unlock, and the social-network subscription, over the player's
// social model. A start-up service without start-up work (order 101, own class).
class SocialNetService {
public:
    static constexpr const char* InstagramLink = "";
    static constexpr const char* WaterMelonId = "WaterMelon";

    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(101,
                                                           Modules::General::Ioc::TypeOf<SocialNetService>());
    }

    int CountOfInvitedFriends() const;
    // False for a weapon the requirement table does not list.
    bool CheckInvitedFriendsForWeapon(const std::string& weaponId) const;
    void InviteFriend();
    bool CheckInstagramSubscription() const;
    void SubscribeToInstagram();

private:
    static std::shared_ptr<BusinessLogic::Models::SocialNetModel> Model();

    std::map<std::string, int> requirementCountInvitedFriendsForWeapons{{WaterMelonId, 5}};
};

}  // namespace Game::GameServices::SubscriptionServices

ENGINE_REGISTER_TYPE(Game::GameServices::SubscriptionServices::SocialNetService,
                     "Game.GameServices.SubscriptionServices", "SocialNetService");
