#pragma once

#include <string>

#include "game/Scripts/Game/BusinessLogic/Descriptions/RouletteDescriptions/RouletteData.h"
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceType.h"

namespace Game::BusinessLogic::Descriptions::RouletteDescriptions {

// Coins or gems on the wheel, with the sound played when they are paid.
class CurrencyRouletteData final : public RouletteData {
public:
    Models::SimpleResourceType simpleResourceType = Models::SimpleResourceType::Soft;
    std::string soundId;

    template <class Reader>
    void ReadFields(Reader& reader) {
        RouletteData::ReadFields(reader);
        reader.Field("simpleResourceType", simpleResourceType);
        reader.Field("soundId", soundId);
    }
};

}  // namespace Game::BusinessLogic::Descriptions::RouletteDescriptions
