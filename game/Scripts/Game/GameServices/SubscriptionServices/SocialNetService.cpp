/*
 * Answers questions about invited friends and the social subscription from the player's social
 * model. Each call fetches the model afresh through the context service; without one, questions
 * get 0 or false and changes are dropped.
 */
#include "game/Scripts/Game/GameServices/SubscriptionServices/SocialNetService.h"

#include "engine/scene/Application.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/SocialNetModel.h"

namespace Game::GameServices::SubscriptionServices {

std::shared_ptr<BusinessLogic::Models::SocialNetModel> SocialNetService::Model() {
    auto context = Modules::General::Services::GetService<BusinessLogic::Base::IContextService>();
    if (!context) {
        return nullptr;
    }
    return context->GetChild<BusinessLogic::Models::SocialNetModel>("Player", "Social");
}

int SocialNetService::CountOfInvitedFriends() const {
    auto model = Model();
    return model ? model->InvitedFriends() : 0;
}

// Compares the invited count with the weapon's table entry: WaterMelonId needs 5, so 4 friends
// give false and 5 give true.
bool SocialNetService::CheckInvitedFriendsForWeapon(const std::string& weaponId) const {
    const auto required = requirementCountInvitedFriendsForWeapons.find(weaponId);
    return required != requirementCountInvitedFriendsForWeapons.end() &&
           CountOfInvitedFriends() >= required->second;
}

void SocialNetService::InviteFriend() {
    if (auto model = Model()) {
        model->AddInvitedFriend();
    }
}

bool SocialNetService::CheckInstagramSubscription() const {
    auto model = Model();
    return model && model->SubscribedToInstagram();
}

void SocialNetService::SubscribeToInstagram() {
    // The check guards only the opening of the page; the model is marked as subscribed either way.
    if (*InstagramLink != '\0') {
        engine::Application::OpenURL(InstagramLink);
    }
    if (auto model = Model()) {
        model->SubscribeToInstagram();
    }
}

}  // namespace Game::GameServices::SubscriptionServices
