/*
 * Wraps the card dictionary of a single weapon so that it can be read as one record.
 */
#pragma once

#include <string>

#include "game/Scripts/Game/BusinessLogic/Descriptions/SlotsDescriptions/CardData.h"
#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace Game::BusinessLogic::Descriptions::SlotsDescriptions {

// The cards of one slot-machine weapon, by card id.
class CardsCollectionData {
public:
    using Cards = ::Utils::Collections::SerializableDictionary<std::string, CardData>;

    const Cards& CardDatas() const { return cardDatas; }
    // SlotsRouletteConfig::CardDatas() keeps copies, so edits made here do not reach its table
    // once that is built.
    Cards& CardDatas() { return cardDatas; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("cardDatas", cardDatas);
    }

private:
    Cards cardDatas;
};

}  // namespace Game::BusinessLogic::Descriptions::SlotsDescriptions
