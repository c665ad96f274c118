#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/OfferConfigBase.h"

namespace Game::BusinessLogic::Descriptions::OfferDescriptions {

// The same-weapon offer: knock-outs in a row with one weapon before it shows.
class SameWeaponOfferConfig final : public OfferConfigBase {
public:
    int KoIntervalToShowOffer() const { return koIntervalToShowOffer; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        OfferConfigBase::ReadFields(reader);
        reader.Field("KoIntervalToShowOffer", koIntervalToShowOffer);
    }

private:
    int koIntervalToShowOffer = 0;
};

}  // namespace Game::BusinessLogic::Descriptions::OfferDescriptions
