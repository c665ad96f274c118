#pragma once

#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceType.h"

namespace Game::BusinessLogic::Descriptions::OfferDescriptions {

// One item the no-ads product gives: which kind of reward. A "$type" record ("CurrencyNoAdsData",
// "WeaponNoAdsData"); the kind must be one of SimpleResourceType's values.
class NoAdsData {
public:
    virtual ~NoAdsData() = default;

    Models::SimpleResourceType simpleResourceType = Models::SimpleResourceType::Soft;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("simpleResourceType", simpleResourceType);
        const auto kind = static_cast<int>(simpleResourceType);
        if (kind < static_cast<int>(Models::SimpleResourceType::Soft) ||
            kind > static_cast<int>(Models::SimpleResourceType::None)) {
            reader.FailAt("simpleResourceType", "not a kind of reward (0 to 4)");
        }
    }
};

}  // namespace Game::BusinessLogic::Descriptions::OfferDescriptions
