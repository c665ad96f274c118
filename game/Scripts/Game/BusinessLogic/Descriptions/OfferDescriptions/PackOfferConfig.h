/*
 * Describes a purchasable pack: the store product, a picture and a title for each of its three
 * parts, and the contents themselves. Weapons form a list, while coins and gems are a single
 * amount each. The start and master packs derive from this class without adding fields, so a
 * change here reaches both.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/OfferConfigBase.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/PackData.h"

namespace Game::BusinessLogic::Descriptions::OfferDescriptions {

// A pack offer: the store product and what the pack holds.
class PackOfferConfig : public OfferConfigBase {
public:
    const std::string& PurchaseId() const { return purchaseId; }
    // The image and title getters come in weapon, coins, gems order, each matching the pack data
    // of the same part; nothing here ties an image or title to whether that part has contents.
    const engine::AssetRef<engine::Sprite>& WeaponContentImage() const { return weaponContentImage; }
    const engine::AssetRef<engine::Sprite>& CoinsContentImage() const { return coinsContentImage; }
    const engine::AssetRef<engine::Sprite>& GemsContentImage() const { return gemsContentImage; }
    const std::string& WeaponContentTitle() const { return weaponContentTitle; }
    const std::string& CoinsContentTitle() const { return coinsContentTitle; }
    const std::string& GemsContentTitle() const { return gemsContentTitle; }
    const std::vector<WeaponPackData>& WeaponPackDataList() const { return weaponPackDataList; }
    const CurrencyPackData& CoinsPackData() const { return coinsPackData; }
    const CurrencyPackData& GemsPackData() const { return gemsPackData; }

    // The start and master packs inherit this reader unchanged. A field added to either of them
    // needs a ReadFields there that calls this one, since a template method cannot be overridden
    // virtually.
    template <class Reader>
    void ReadFields(Reader& reader) {
        OfferConfigBase::ReadFields(reader);
        reader.Field("purchaseId", purchaseId);
        reader.Field("WeaponContentImage", weaponContentImage);
        reader.Field("CoinsContentImage", coinsContentImage);
        reader.Field("GemsContentImage", gemsContentImage);
        reader.Field("WeaponContentTitle", weaponContentTitle);
        reader.Field("CoinsContentTitle", coinsContentTitle);
        reader.Field("GemsContentTitle", gemsContentTitle);
        reader.Field("WeaponPackDataList", weaponPackDataList);
        reader.Field("CoinsPackData", coinsPackData);
        reader.Field("GemsPackData", gemsPackData);
    }

private:
    std::string purchaseId;
    engine::AssetRef<engine::Sprite> weaponContentImage;
    engine::AssetRef<engine::Sprite> coinsContentImage;
    engine::AssetRef<engine::Sprite> gemsContentImage;
    std::string weaponContentTitle;
    std::string coinsContentTitle;
    std::string gemsContentTitle;
    std::vector<WeaponPackData> weaponPackDataList;
    // Held by value, so a pack has both parts even when one gives nothing. Each starts as kind
    // Soft with amount 0, the gems part included, so its kind has to come from the record and not
    // from the member's name.
    CurrencyPackData coinsPackData;
    CurrencyPackData gemsPackData;
};

}  // namespace Game::BusinessLogic::Descriptions::OfferDescriptions
