#pragma once

#include <string>

#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceType.h"

namespace Game::BusinessLogic::Descriptions::BankDescriptions {

// One currency pack of the bank: its store product, its title, the tag of its picture, the amount it
// gives, the first-purchase bonus it shows (0 for none), its currency and whether it is marked hot.
// The card only displays these; what a purchase grants is the purchases record's.
struct BankItemData {
    std::string purchaseId;
    std::string name;
    std::string tag;
    int reward = 0;
    int firstPurchaseReward = 0;
    Models::SimpleResourceType rewardType = Models::SimpleResourceType::Soft;
    bool isHot = false;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("purchaseId", purchaseId);
        reader.Field("name", name);
        reader.Field("tag", tag);
        reader.Field("reward", reward);
        reader.Field("firstPurchaseReward", firstPurchaseReward);
        reader.Field("rewardType", rewardType);
        reader.Field("isHot", isHot);
    }
};

}  // namespace Game::BusinessLogic::Descriptions::BankDescriptions
