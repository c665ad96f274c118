/*
 * Offers two ways to change the same state: setters that assign silently, and AddInvitedFriend and
 * SubscribeToInstagram, which also publish a message. Code that must inform listeners has to use
 * the latter.
 */
#pragma once

#include "game/Scripts/Game/BusinessLogic/Base/ModelBase.h"
#include "game/Scripts/Game/BusinessLogic/Models/SocialNetCategories.h"

namespace Game::BusinessLogic::Models {

// The player's social actions ("Player"/"Social"): invited friends and the social subscription.
class SocialNetModel final : public Base::ModelBase<SocialNetCategories> {
public:
    static constexpr const char* InvitedFriendsCountKey = "InvitedFriends";
    static constexpr const char* HasSubscriptionForInstagramKey = "HasSubscriptionForInstagram";

    // The default holder is made anew for each construction that omits it, so two such models do
    // not share message instances.
    explicit SocialNetModel(
        const Utils::NodeData& node = Utils::NodeData(),
        std::shared_ptr<SocialNetCategories> holder = std::make_shared<SocialNetCategories>());

    int InvitedFriends() const { return invitedFriends; }
    // Replaces the whole count without a message; AddInvitedFriend is the step of one that
    // announces itself.
    void InvitedFriends(int value) { invitedFriends = value; }
    bool SubscribedToInstagram() const { return subscribedToInstagram; }
    void SubscribedToInstagram(bool value) { subscribedToInstagram = value; }

    void AddInvitedFriend();
    void SubscribeToInstagram();
    engine::Json Serialize() override;
    bool Write(Utils::PlayerJsonWriter& writer) override;

private:
    int invitedFriends = 0;
    bool subscribedToInstagram = false;
};

}  // namespace Game::BusinessLogic::Models
