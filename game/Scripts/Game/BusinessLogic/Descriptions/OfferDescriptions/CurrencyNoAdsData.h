#pragma once

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/NoAdsData.h"

namespace Game::BusinessLogic::Descriptions::OfferDescriptions {

// Coins or gems the no-ads product gives; the amount is not negative.
class CurrencyNoAdsData final : public NoAdsData {
public:
    int amount = 0;

    template <class Reader>
    void ReadFields(Reader& reader) {
        NoAdsData::ReadFields(reader);
        reader.Field("amount", amount);
        if (amount < 0) {
            reader.FailAt("amount", "a reward amount cannot be negative");
        }
    }
};

}  // namespace Game::BusinessLogic::Descriptions::OfferDescriptions
