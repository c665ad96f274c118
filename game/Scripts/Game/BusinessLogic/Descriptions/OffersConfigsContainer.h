#pragma once

#include <memory>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/OfferConfigBase.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferType.h"
#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace Game::BusinessLogic::Descriptions {

// Every offer's configuration by offer type, in stored order; its entries decide which offer cells
// the player file has. Entries are "$type" records of the offer configuration classes.
class OffersConfigsContainer {
public:
    using OfferConfigsDictionary =
        ::Utils::Collections::SerializableDictionary<Models::OfferType,
                                                     std::shared_ptr<OfferDescriptions::OfferConfigBase>>;

    const OfferConfigsDictionary& OfferConfigs() const { return offerConfigs; }
    OfferConfigsDictionary& OfferConfigs() { return offerConfigs; }

    // Registers the offer configuration and reward classes under their "$type" names; once.
    static void RegisterRecordTypes();

    template <class Reader>
    void ReadFields(Reader& reader) {
        RegisterRecordTypes();
        reader.Field("OfferConfigs", offerConfigs);
    }

private:
    OfferConfigsDictionary offerConfigs;
};

}  // namespace Game::BusinessLogic::Descriptions
