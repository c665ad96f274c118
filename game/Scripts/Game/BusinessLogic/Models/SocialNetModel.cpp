/*
 * Loads two social values from the saved node, changes them through two actions and writes them
 * back. Each action updates its field first and then publishes its own message from the holder.
 */
#include "game/Scripts/Game/BusinessLogic/Models/SocialNetModel.h"

namespace Game::BusinessLogic::Models {

// The base must receive the node before the fields are initialized, because Read takes the saved
// values through it.
SocialNetModel::SocialNetModel(const Utils::NodeData& node, std::shared_ptr<SocialNetCategories> holder)
    : ModelBase(node, std::move(holder)),
      invitedFriends(Read<int>(InvitedFriendsCountKey)),
      subscribedToInstagram(Read<bool>(HasSubscriptionForInstagramKey)) {}

void SocialNetModel::AddInvitedFriend() {
    // Counted before the message goes out, so a listener that asks for InvitedFriends gets the new
    // total.
    ++invitedFriends;
    Call(categories->friendAddedMessage);
}

void SocialNetModel::SubscribeToInstagram() {
    subscribedToInstagram = true;
    Call(categories->instagramSubscribeMessage);
}

engine::Json SocialNetModel::Serialize() {
    engine::Json result = engine::Json::object();
    result[InvitedFriendsCountKey] = invitedFriends;
    result[HasSubscriptionForInstagramKey] = subscribedToInstagram;
    return result;
}

// Streams the same two members, under the same keys and in the same order, as Serialize; a new
// saved value has to be added to both.
bool SocialNetModel::Write(Utils::PlayerJsonWriter& writer) {
    writer.BeginObject();
    writer.Member(InvitedFriendsCountKey, invitedFriends);
    writer.Member(HasSubscriptionForInstagramKey, subscribedToInstagram);
    writer.EndObject();
    return true;
}

}  // namespace Game::BusinessLogic::Models
