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
        cardDatas = std::move(all);
    }
    return *cardDatas;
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
