/*
 * Separates silent access from announced changes: the overloaded accessors assign a field and
 * nothing more, while the three Set methods assign and publish. The constructor fills the fields
 * from the node.
 */
#pragma once

#include "engine/base/DateTime.h"
#include "game/Scripts/Game/BusinessLogic/Base/ModelBase.h"
#include "game/Scripts/Game/BusinessLogic/Models/SubscriptionCategories.h"

namespace Game::BusinessLogic::Models {

// The player's subscription state ("Player"/"SubscriptionModel"): when the last daily reward was
// claimed (the smallest date when never), whether the start subscription was shown and whether the
// player is subscribed.
class SubscriptionModel final : public Base::ModelBase<SubscriptionCategories> {
public:
    // These texts are the member names in the save; a changed text would leave the value of an
    // existing save unread.
    static constexpr const char* LastSubscriptionRewardTimeKey = "LastSubscriptionRewardTime";
    static constexpr const char* StartSubscriptionShownKey = "StartSubscriptionShown";
    static constexpr const char* WasSubscribedKey = "WasSubscribed";

    explicit SubscriptionModel(
        const Utils::NodeData& node = Utils::NodeData(),
        std::shared_ptr<SubscriptionCategories> holder = std::make_shared<SubscriptionCategories>());

    engine::DateTime LastSubscriptionRewardTime() const { return lastSubscriptionRewardTime; }
    // Assigns without a message; SetRewardTime stores the same field and informs listeners.
    void LastSubscriptionRewardTime(engine::DateTime value) { lastSubscriptionRewardTime = value; }
    bool WasStartSubscriptionShown() const { return wasStartSubscriptionShown; }
    void WasStartSubscriptionShown(bool value) { wasStartSubscriptionShown = value; }
    bool WasSubscribed() const { return wasSubscribed; }
    // Silent counterpart of SetSubscriptionStatus, for changes that listeners need not hear about.
    void WasSubscribed(bool value) { wasSubscribed = value; }

    void SetSubscriptionStatus(bool value);
    void SetRewardTime(engine::DateTime time);
    void SetStartSubscriptionShown();
    engine::Json Serialize() override;
    bool Write(Utils::PlayerJsonWriter& writer) override;

private:
    // The constructor overwrites all three fields with what Read returns, so the initial values
    // here do not decide the state after loading.
    engine::DateTime lastSubscriptionRewardTime;
    bool wasStartSubscriptionShown = false;
    bool wasSubscribed = false;
};

}  // namespace Game::BusinessLogic::Models
