/*
 * Compares the configuration records with the weapon catalogue and throws at the first mismatch.
 * CheckConfiguredRecords walks the catalogue, groups the weapon ids by requirement type and hands
 * them, with the records, to the two Check overloads. These use WeaponIdsOf to flatten a record
 * into pairs of key text and weapon id, then look up each id in a set. The key text serves the
 * error message, so it has to follow the layout of the record. Offers come first, then slots,
 * roulette and purchases, so a fault in an earlier record hides those in later ones.
 */
#include "game/Scripts/Game/BusinessLogic/Models/RecordWeaponChecks.h"

#include <algorithm>
#include <memory>

#include "engine/storage/ContentException.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/DailyRewardOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/GetPercentWeaponOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/PackOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/WeaponDailyRewardData.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OffersConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/PurchasesConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/RouletteConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SlotsRouletteConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferTypeNames.h"
#include "game/Scripts/Game/BusinessLogic/Models/RequirementType.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCatalogue.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::BusinessLogic::Models {

namespace {

using namespace Descriptions::OfferDescriptions;

// Entries of other reward types are passed over but still counted by the index, so the key gives
// the true position in the list: weapons at positions 1 and 4 yield keys ending in "[1].id" and
// "[4].id".
void AddDaily(RecordWeaponChecks::Names& names, const std::string& key,
              const DailyRewardOfferConfig::RewardList& rewards) {
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        if (const auto* weapon = dynamic_cast<const WeaponDailyRewardData*>(rewards[i].get())) {
            names.emplace_back(key + "[" + std::to_string(i) + "].id", weapon->id);
        }
    }
}

}  // namespace

RecordWeaponChecks::Names RecordWeaponChecks::WeaponIdsOf(
    const Descriptions::OffersConfigsContainer& offers) {
    Names names;
    // The class of the config decides where its weapon ids are found. A config that matches none
    // of the three casts adds no names, so a new offer class that names weapons needs its own
    // branch here to be checked.
    for (const auto& [type, config] : offers.OfferConfigs().Dictionary()) {
        const std::string key = "OfferConfigs[" + OfferTypeNames::Name(type) + "]";
        if (const auto* pack = dynamic_cast<const PackOfferConfig*>(config.get())) {
            const auto& weapons = pack->WeaponPackDataList();
            for (std::size_t i = 0; i < weapons.size(); ++i) {
                names.emplace_back(key + ".WeaponPackDataList[" + std::to_string(i) + "].id", weapons[i].id);
            }
        } else if (const auto* daily = dynamic_cast<const DailyRewardOfferConfig*>(config.get())) {
            AddDaily(names, key + ".DailyRewardDataList", daily->DailyRewardDataList());
            AddDaily(names, key + ".DailyRewardCycledDataList", daily->DailyRewardCycledDataList());
        } else if (const auto* percent = dynamic_cast<const GetPercentWeaponOfferConfig*>(config.get())) {
            // The weapon id is the dictionary key itself, so it appears both in the key text and
            // as the name to look up.
            for (const auto& [weaponId, info] : percent->WeaponInfos().Dictionary()) {
                names.emplace_back(key + ".weaponInfos[" + weaponId + "]", weaponId);
            }
        }
    }
    return names;
}

RecordWeaponChecks::Names RecordWeaponChecks::WeaponIdsOf(const Descriptions::SlotsRouletteConfig& slots) {
    Names names;
    // A record may go without a first weapon: an empty id is not added, since every added name is
    // looked up in the configured set.
    if (!slots.FirstUnlockableWeaponId().empty()) {
        names.emplace_back("firstUnlockableWeaponId", slots.FirstUnlockableWeaponId());
    }
    for (const auto& [weaponId, collection] : slots.CardsCollections()) {
        names.emplace_back("cardsCollections[" + weaponId + "]", weaponId);
    }
    return names;
}

RecordWeaponChecks::Names RecordWeaponChecks::WeaponIdsOf(Descriptions::RouletteConfig& roulette) {
    using Descriptions::RouletteDescriptions::WeaponRouletteData;
    Names names;
    for (const auto& [poolKey, items] : roulette.RandomizedRouletteDataContainer().Dictionary()) {
        // A pool is a list, so the key needs both the pool key and the position: the first item of
        // pool 2 becomes "randomizedRouletteDataContainer[2][0].weaponId". The fixed items below
        // hold one item per level index and need one number.
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (const auto* weapon = dynamic_cast<const WeaponRouletteData*>(items[i].get())) {
                names.emplace_back("randomizedRouletteDataContainer[" + std::to_string(poolKey) + "][" +
                                       std::to_string(i) + "].weaponId",
                                   weapon->weaponId);
            }
        }
    }
    for (const auto& [levelIndex, item] : roulette.HardCodedRouletteItems().Dictionary()) {
        if (const auto* weapon = dynamic_cast<const WeaponRouletteData*>(item.get())) {
            names.emplace_back("hardCodedRouletteItems[" + std::to_string(levelIndex) + "].weaponId",
                               weapon->weaponId);
        }
    }
    return names;
}

RecordWeaponChecks::Names RecordWeaponChecks::WeaponIdsOf(const Descriptions::PurchasesConfig& purchases) {
    Names names;
    for (const auto& [purchaseId, rewards] : purchases.PurchasesData()) {
        for (std::size_t i = 0; i < rewards.size(); ++i) {
            // Purchase rewards are told apart by a type value and not by a cast, so WeaponId is
            // read only after this test.
            if (rewards[i].Type() == Purchases::PurchaseRewardType::Weapon) {
                names.emplace_back("purchasesData[" + purchaseId + "][" + std::to_string(i) + "].weaponId",
                                   rewards[i].WeaponId());
            }
        }
    }
    return names;
}

void RecordWeaponChecks::Check(const std::set<std::string>& fragmentWeapons,
                               const std::set<std::string>& realCurrencyWeapons,
                               Descriptions::RouletteConfig* roulette,
                               const Descriptions::PurchasesConfig* purchases) {
    // The two records are held against different sets, so the set, its name for the message and
    // the file are passed in together.
    const auto checkNames = [](const Names& names, const std::set<std::string>& collection,
                               const char* collectionName, const char* file) {
        for (const auto& [key, weaponId] : names) {
            if (collection.count(weaponId) == 0) {
                throw engine::ContentException(
                    file, key, "weapon \"" + weaponId + "\" is not in \"" + collectionName + "\"");
            }
        }
    };
    if (roulette) {
        checkNames(WeaponIdsOf(*roulette), fragmentWeapons, "FragmentWeapons", RouletteFile);
    }
    // The roulette check has to stay above this return, because it must also run when there is no
    // purchases record. Everything below reads purchases.
    if (!purchases) {
        return;
    }
    checkNames(WeaponIdsOf(*purchases), realCurrencyWeapons, "RealCurrencyWeapons", PurchasesFile);
    // The table holds pointers to the strings that the accessors return by reference, paired with
    // the key to name in an error. Nothing is copied.
    const std::pair<const char*, const std::string*> subscriptions[] = {
        {"weeklySubscriptionPurchaseId", &purchases->WeeklySubscriptionPurchaseId()},
        {"monthlySubscriptionPurchaseId", &purchases->MonthlySubscriptionPurchaseId()},
        {"yearlySubscriptionPurchaseId", &purchases->YearlySubscriptionPurchaseId()},
    };
    for (const auto& [key, id] : subscriptions) {
        // Tested before the lookup, so that an unset id is reported under its own key and not as
        // an entry missing from "buyInfoData".
        if (id->empty()) {
            throw engine::ContentException(PurchasesFile, key, "the subscription has no purchase id");
        }
        if (!purchases->BuyInfoData().ContainsKey(*id)) {
            throw engine::ContentException(PurchasesFile, "buyInfoData",
                                           "the subscription \"" + *id + "\" has no buy info");
        }
    }
}

void RecordWeaponChecks::Check(const std::set<std::string>& configured,
                               const std::vector<std::string>& slotsRoute,
                               const Descriptions::OffersConfigsContainer* offers,
                               const Descriptions::SlotsRouletteConfig* slots) {
    const auto checkNames = [&](const Names& names, const char* file) {
        for (const auto& [key, weaponId] : names) {
            // Here any configured weapon will do, whatever its requirement; the other overload
            // asks for membership of a narrower set.
            if (configured.count(weaponId) == 0) {
                throw engine::ContentException(file, key, "weapon \"" + weaponId + "\" is not configured");
            }
        }
    };
    if (offers) {
        checkNames(WeaponIdsOf(*offers), OffersFile);
    }
    if (!slots) {
        return;
    }
    checkNames(WeaponIdsOf(*slots), SlotsFile);
    // The check above goes from the record to the catalogue; this one goes the other way. A
    // slot-machine weapon that the record does not mention at all passes the first and is caught
    // here.
    for (const auto& weaponId : slotsRoute) {
        if (!slots->CardsCollections().ContainsKey(weaponId)) {
            throw engine::ContentException(
                SlotsFile, "cardsCollections",
                "the slot-machine weapon \"" + weaponId + "\" has no cards collection");
        }
    }
}

void RecordWeaponChecks::CheckConfiguredRecords() {
    const auto configs = GameServices::GameServicesHub::ConfigsService();
    // Without a configuration service nothing is checked and nothing is thrown.
    if (!configs) {
        return;
    }
    std::set<std::string> configured;
    std::set<std::string> fragmentWeapons;
    std::set<std::string> realCurrencyWeapons;
    std::vector<std::string> slotsRoute;
    // The routes that land a weapon in "FragmentWeapons" and "RealCurrencyWeapons", as those
    // collections take them.
    WeaponCatalogue::ForEach([&](const std::string&, const std::string& weaponId,
                                 const std::shared_ptr<WeaponCatalogue::Requirement>& requirement) {
        // Done before the requirement is looked at, so a weapon with a null requirement still
        // counts as configured.
        configured.insert(weaponId);
        if (requirement && requirement->Type() == RequirementType::Fragment) {
            fragmentWeapons.insert(weaponId);
        }
        // Two requirement types feed this one set, so a Weapon reward may name a weapon of either.
        if (requirement && (requirement->Type() == RequirementType::TryNow ||
                            requirement->Type() == RequirementType::Premium)) {
            realCurrencyWeapons.insert(weaponId);
        }
        // A vector keeps the order of the catalogue, which decides the missing collection that is
        // reported first. Unlike the sets it would take an id twice, hence the search.
        if (requirement && requirement->Type() == RequirementType::Slots &&
            std::find(slotsRoute.begin(), slotsRoute.end(), weaponId) == slotsRoute.end()) {
            slotsRoute.push_back(weaponId);
        }
    });
    // The locals hold the records while Check works with the plain pointers. A missing record
    // arrives there as nullptr and is skipped.
    const auto offers = configs->OffersConfigsContainer();
    const auto slots = configs->SlotsRouletteConfig();
    Check(configured, slotsRoute, offers.get(), slots.get());
    const auto roulette = configs->RouletteConfig();
    const auto purchases = configs->PurchasesConfig();
    Check(fragmentWeapons, realCurrencyWeapons, roulette.get(), purchases.get());
}

}  // namespace Game::BusinessLogic::Models
