#pragma once

#include <memory>
#include <string>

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
    // What is wrong with an entry for the offers that need a particular configuration class (the
    // coupon, the same-weapon offer, the packs, the social-link free weapon, rate-us, the percent
    // weapon, the daily gift): empty when nothing is.
    static std::string EntryProblem(Models::OfferType type, const OfferDescriptions::OfferConfigBase* config);

    template <class Reader>
    void ReadFields(Reader& reader) {
        RegisterRecordTypes();
        reader.Field("OfferConfigs", offerConfigs);
        for (const auto& [type, config] : offerConfigs.Dictionary()) {
            if (const auto problem = EntryProblem(type, config.get()); !problem.empty()) {
                reader.FailAt("OfferConfigs", problem);
            }
        }
    }

private:
    OfferConfigsDictionary offerConfigs;
};

}  // namespace Game::BusinessLogic::Descriptions
