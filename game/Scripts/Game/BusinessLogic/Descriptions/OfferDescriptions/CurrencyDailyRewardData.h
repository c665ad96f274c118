#pragma once

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/DailyRewardData.h"

namespace Game::BusinessLogic::Descriptions::OfferDescriptions {

// A daily reward of coins or gems; the card shows its element "_" + currencyTag.
class CurrencyDailyRewardData final : public DailyRewardData {
public:
    int amount = 0;
    std::string currencyTag;

    template <class Reader>
    void ReadFields(Reader& reader) {
        DailyRewardData::ReadFields(reader);
        reader.Field("amount", amount);
        reader.Field("currencyTag", currencyTag);
    }
};

}  // namespace Game::BusinessLogic::Descriptions::OfferDescriptions
