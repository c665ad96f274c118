#pragma once

#include <string>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/NoAdsData.h"

namespace Game::BusinessLogic::Descriptions::OfferDescriptions {

// A weapon the no-ads product gives, by weapon id (not empty).
class WeaponNoAdsData final : public NoAdsData {
public:
    std::string id;

    template <class Reader>
    void ReadFields(Reader& reader) {
        NoAdsData::ReadFields(reader);
        reader.Field("id", id);
        if (id.empty()) {
            reader.FailAt("id", "a weapon reward needs a weapon id");
        }
    }
};

}  // namespace Game::BusinessLogic::Descriptions::OfferDescriptions
