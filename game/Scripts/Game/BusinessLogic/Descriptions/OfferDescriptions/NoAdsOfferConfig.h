/*
 * Describes the no-ads purchase: the store product id plus weapons, coins and gems given with it.
 * The values come in through ReadFields, which fills the common offer settings first, and then are
 * only read through const getters.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/OfferConfigBase.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/PackData.h"

namespace Game::BusinessLogic::Descriptions::OfferDescriptions {

// The no-ads product and what it also gives.
class NoAdsOfferConfig final : public OfferConfigBase {
public:
    const std::string& PurchaseId() const { return purchaseId; }
    // The three lists hold pack items by value, so an element is never null and its class is fixed
    // by the list, with no "$type" record to choose it.
    const std::vector<WeaponPackData>& WeaponPackDataList() const { return weaponPackDataList; }
    const std::vector<CurrencyPackData>& CoinsPackDataList() const { return coinsPackDataList; }
    const std::vector<CurrencyPackData>& GemsPackDataList() const { return gemsPackDataList; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        OfferConfigBase::ReadFields(reader);
        reader.Field("purchaseId", purchaseId);
        reader.Field("WeaponPackDataList", weaponPackDataList);
        reader.Field("CoinsPackDataList", coinsPackDataList);
        reader.Field("GemsPackDataList", gemsPackDataList);
    }

private:
    std::string purchaseId;
    std::vector<WeaponPackData> weaponPackDataList;
    std::vector<CurrencyPackData> coinsPackDataList;
    std::vector<CurrencyPackData> gemsPackDataList;
};

}  // namespace Game::BusinessLogic::Descriptions::OfferDescriptions
