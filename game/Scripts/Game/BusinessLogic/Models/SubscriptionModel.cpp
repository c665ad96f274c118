/*
 * Restores three subscription values from the saved node and lets callers change them with a
 * notification. A status change has its own message, while the reward time and the start-screen
 * flag share another. Serialize and Write put out the same members and must be kept in step.
 */
#include "game/Scripts/Game/BusinessLogic/Models/SubscriptionModel.h"

#include "game/Scripts/Game/BusinessLogic/Utils/DateTimeJson.h"

namespace Game::BusinessLogic::Models {

SubscriptionModel::SubscriptionModel(const Utils::NodeData& node,
                                     std::shared_ptr<SubscriptionCategories> holder)
    : ModelBase(node, std::move(holder)),
      lastSubscriptionRewardTime(Read<engine::DateTime>(LastSubscriptionRewardTimeKey)),
      wasStartSubscriptionShown(Read<bool>(StartSubscriptionShownKey)),
      wasSubscribed(Read<bool>(WasSubscribedKey)) {}

void SubscriptionModel::SetSubscriptionStatus(bool value) {
    // Publishes for false as well as true, and also when the value is unchanged, so a listener
    // must read WasSubscribed to learn the status.
    wasSubscribed = value;
    Call(categories->subscriptionActivatedMessage);
}

void SubscriptionModel::SetRewardTime(engine::DateTime time) {
    lastSubscriptionRewardTime = time;
    // The same message as in SetStartSubscriptionShown; it does not tell the listener which of the
    // two values changed.
    Call(categories->subscriptionMessage);
}

void SubscriptionModel::SetStartSubscriptionShown() {
    // This method can set the flag but not clear it; clearing goes through the silent setter
    // WasStartSubscriptionShown(false).
    wasStartSubscriptionShown = true;
    Call(categories->subscriptionMessage);
}

engine::Json SubscriptionModel::Serialize() {
    engine::Json result = engine::Json::object();
    result[LastSubscriptionRewardTimeKey] = lastSubscriptionRewardTime;
    result[StartSubscriptionShownKey] = wasStartSubscriptionShown;
    result[WasSubscribedKey] = wasSubscribed;
    return result;
}

bool SubscriptionModel::Write(Utils::PlayerJsonWriter& writer) {
    writer.BeginObject();
    writer.Member(LastSubscriptionRewardTimeKey, lastSubscriptionRewardTime);
    writer.Member(StartSubscriptionShownKey, wasStartSubscriptionShown);
    writer.Member(WasSubscribedKey, wasSubscribed);
    writer.EndObject();
    return true;
}

}  // namespace Game::BusinessLogic::Models
