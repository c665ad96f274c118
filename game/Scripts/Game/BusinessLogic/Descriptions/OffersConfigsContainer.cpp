/*
 * Prepares and checks the polymorphic offer records. The container's ReadFields first calls
 * RegisterRecordTypes, so that the "$type" names are known before any entry is read, then passes
 * each loaded entry to EntryProblem and reports a non-empty answer as a read failure. A new
 * configuration class needs a registration here, and a case in the switch if its offer depends on
 * that class.
 */
#include "game/Scripts/Game/BusinessLogic/Descriptions/OffersConfigsContainer.h"

#include <mutex>

#include "engine/storage/ContentTypes.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/BlockedFreeTicketOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/BloodOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/CurrencyDailyRewardData.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/CurrencyNoAdsData.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/DailyRewardOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/FreeTicketOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/GetPercentWeaponOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/MasterPackOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/NoAdsOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/RateUsOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/SameWeaponOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/SpecialOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/StartPackOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/WeaponDailyRewardData.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/WeaponNoAdsData.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferTypeNames.h"

namespace Game::BusinessLogic::Descriptions {

void OffersConfigsContainer::RegisterRecordTypes() {
    // The flag is shared by all containers, so loading several of them registers the classes a
    // single time. Concurrent callers wait until the running registration ends, and if it throws,
    // the flag stays unset and the next call tries again.
    static std::once_flag once;
    std::call_once(once, [] {
        using namespace OfferDescriptions;
        // The first type is the base a field is declared with, the second the class to create. The
        // string is the name stored in the data, so it must stay the same even if the class is
        // renamed.
        engine::ContentTypes::Register<OfferConfigBase, DailyRewardOfferConfig>("DailyRewardOfferConfig");
        engine::ContentTypes::Register<OfferConfigBase, GetPercentWeaponOfferConfig>(
            "GetPercentWeaponOfferConfig");
        // The plain pack is registered beside its two derived classes, because an entry may use it
        // directly.
        engine::ContentTypes::Register<OfferConfigBase, PackOfferConfig>("PackOfferConfig");
        engine::ContentTypes::Register<OfferConfigBase, StartPackOfferConfig>("StartPackOfferConfig");
        engine::ContentTypes::Register<OfferConfigBase, MasterPackOfferConfig>("MasterPackOfferConfig");
        engine::ContentTypes::Register<OfferConfigBase, NoAdsOfferConfig>("NoAdsOfferConfig");
        engine::ContentTypes::Register<OfferConfigBase, BloodOfferConfig>("BloodOfferConfig");
        engine::ContentTypes::Register<OfferConfigBase, SpecialOfferConfig>("SpecialOfferConfig");
        engine::ContentTypes::Register<OfferConfigBase, FreeTicketOfferConfig>("FreeTicketOfferConfig");
        engine::ContentTypes::Register<OfferConfigBase, BlockedFreeTicketOfferConfig>(
            "BlockedFreeTicketOfferConfig");
        engine::ContentTypes::Register<OfferConfigBase, SameWeaponOfferConfig>("SameWeaponOfferConfig");
        engine::ContentTypes::Register<OfferConfigBase, RateUsOfferConfig>("RateUsOfferConfig");
        // Rewards are registered under their own base, since the daily gift's lists hold pointers
        // to DailyRewardData and not to offer configurations.
        engine::ContentTypes::Register<DailyRewardData, CurrencyDailyRewardData>("CurrencyDailyRewardData");
        engine::ContentTypes::Register<DailyRewardData, WeaponDailyRewardData>("WeaponDailyRewardData");
        engine::ContentTypes::Register<NoAdsData, CurrencyNoAdsData>("CurrencyNoAdsData");
        engine::ContentTypes::Register<NoAdsData, WeaponNoAdsData>("WeaponNoAdsData");
    });
}

// Returns a message for the first problem found, or an empty string when the entry is acceptable.
// It does not throw or change the entry; the caller turns the message into a failure.
std::string OffersConfigsContainer::EntryProblem(Models::OfferType type,
                                                 const OfferDescriptions::OfferConfigBase* config) {
    using namespace OfferDescriptions;
    using Models::OfferType;
    const std::string name = Models::OfferTypeNames::Name(type);
    // Tested before the casts, because dynamic_cast of a null pointer gives null too and a missing
    // entry would then be reported as one of the wrong class.
    if (config == nullptr) {
        return "the entry of " + name + " is null";
    }
    // Turns the result of a cast into an empty string or a message naming the offer and the class
    // it needs.
    const auto needs = [&](bool ok, const char* className) {
        return ok ? std::string() : "the entry of " + name + " must be a " + className;
    };
    switch (type) {
        case OfferType::CouponOffer:
            return needs(dynamic_cast<const FreeTicketOfferConfig*>(config) != nullptr,
                         "FreeTicketOfferConfig");
        case OfferType::SameWeaponOffer:
            return needs(dynamic_cast<const SameWeaponOfferConfig*>(config) != nullptr,
                         "SameWeaponOfferConfig");
        // These three offers share one check. The cast also accepts derived classes, so a
        // StartPackOfferConfig passes here, and so does a MasterPackOfferConfig stored under
        // StartPackOffer.
        case OfferType::StartPackOffer:
        case OfferType::MasterPackOffer:
        case OfferType::GetFreeWeaponInstagramOffer:
            return needs(dynamic_cast<const PackOfferConfig*>(config) != nullptr, "PackOfferConfig");
        case OfferType::RateUsOffer:
            return needs(dynamic_cast<const RateUsOfferConfig*>(config) != nullptr, "RateUsOfferConfig");
        case OfferType::GetPercentWeaponOffer:
            return needs(dynamic_cast<const GetPercentWeaponOfferConfig*>(config) != nullptr,
                         "GetPercentWeaponOfferConfig");
        case OfferType::DailyRewardOffer: {
            const auto* daily = dynamic_cast<const DailyRewardOfferConfig*>(config);
            if (daily == nullptr) {
                return needs(false, "DailyRewardOfferConfig");
            }
            // The cycled list is what rewards fall back to after the first list ends: with 7 first
            // rewards, day index 7 already reads the cycled list, and RewardAt would return
            // nullptr if it were empty. The first list may be empty, as index 0 then starts the
            // cycle.
            return daily->DailyRewardCycledDataList().empty()
                       ? "the entry of " + name + " needs a non-empty DailyRewardCycledDataList"
                       : std::string();
        }
        // Other offer types accept a configuration of any class, so only a null entry is reported
        // for them.
        default:
            return std::string();
    }
}

}  // namespace Game::BusinessLogic::Descriptions
