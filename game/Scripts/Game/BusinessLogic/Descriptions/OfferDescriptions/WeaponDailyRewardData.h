/*
 * Extends a daily reward card with the id of the weapon it gives.
 */
#pragma once

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/DailyRewardData.h"

namespace Game::BusinessLogic::Descriptions::OfferDescriptions {

// A daily reward of a weapon.
class WeaponDailyRewardData final : public DailyRewardData {
public:
    std::string id;

    // Reads the card's common fields through the base first, then the weapon id.
    template <class Reader>
    void ReadFields(Reader& reader) {
        DailyRewardData::ReadFields(reader);
        reader.Field("id", id);
    }
};

}  // namespace Game::BusinessLogic::Descriptions::OfferDescriptions
