#pragma once

#include <string>

#include "game/Scripts/Game/BusinessLogic/Descriptions/RouletteDescriptions/RouletteData.h"

namespace Game::BusinessLogic::Descriptions::RouletteDescriptions {

// Fragments of a weapon of the fragment collection ("FragmentWeapons").
class WeaponRouletteData final : public RouletteData {
public:
    std::string weaponId;

    template <class Reader>
    void ReadFields(Reader& reader) {
        RouletteData::ReadFields(reader);
        reader.Field("weaponId", weaponId);
    }
};

}  // namespace Game::BusinessLogic::Descriptions::RouletteDescriptions
