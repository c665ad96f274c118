/*
 * Answers card lookups across the per-weapon collections and checks that they fit together. One
 * path merges them into a flat table that is kept after the first call, another searches them
 * directly for a card's weapon. Both rely on card ids being unique across weapons, which the check
 * verifies.
 */
#include "game/Scripts/Game/BusinessLogic/Descriptions/SlotsRouletteConfig.h"

namespace Game::BusinessLogic::Descriptions {

const engine::OrderedDictionary<std::string, SlotsDescriptions::CardData>& SlotsRouletteConfig::CardDatas()
    const {
    if (!cardDatas) {
        engine::OrderedDictionary<std::string, SlotsDescriptions::CardData> all;
        for (const auto& [weaponId, collection] : cardsCollections.Dictionary()) {
            for (const auto& [cardId, card] : collection.CardDatas().Dictionary()) {
                all.Add(cardId, card);
            }
        }
        // Stored only after the loops finish, so an exception from Add leaves the table unset and
        // the next call builds it again.
        cardDatas = std::move(all);
    }
    return *cardDatas;
}

std::string SlotsRouletteConfig::CardsProblem() const {
    engine::OrderedDictionary<std::string, std::string> owners;
    for (const auto& [weaponId, collection] : cardsCollections.Dictionary()) {
        for (const auto& [cardId, card] : collection.CardDatas().Dictionary()) {
            if (const auto* owner = owners.Find(cardId)) {
                return "card id \"" + cardId + "\" is in the collections of \"" + *owner + "\" and \"" +
                       weaponId + "\"";
            }
            owners.Add(cardId, weaponId);
        }
    }
    // A losing spin draws a neighbour's card until it differs from the reel before it.
    if (owners.Count() == 1) {
        return "cardsCollections hold the one card id \"" + owners.begin()->first +
               "\"; a losing spin needs at least two distinct card ids";
    }
    if (!firstUnlockableWeaponId.empty() &&
        !cardsCollections.Dictionary().ContainsKey(firstUnlockableWeaponId)) {
        // The message must start with the field name, because ReadFields tests that prefix to
        // choose the field it reports.
        return "firstUnlockableWeaponId \"" + firstUnlockableWeaponId + "\" has no cards collection";
    }
    return std::string();
}

std::optional<std::string> SlotsRouletteConfig::FindWeaponIdByCardId(const std::string& cardId) const {
    for (const auto& [weaponId, collection] : cardsCollections.Dictionary()) {
        if (collection.CardDatas().Dictionary().ContainsKey(cardId)) {
            return weaponId;
        }
    }
    return std::nullopt;
}

}  // namespace Game::BusinessLogic::Descriptions
