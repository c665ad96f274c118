#pragma once

#include <string>

#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace Game::BusinessLogic::Descriptions {

// Maps the product or weapon keys of the older save format to the game's weapon ids (the restore
// of older saves at start-up reads it).
class SavesRestoreIosConfig {
public:
    using WeaponsKeys = ::Utils::Collections::SerializableDictionary<std::string, std::string>;

    const WeaponsKeys& WeaponsKeysDict() const { return weaponsKeysDict; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("weaponsKeysDict", weaponsKeysDict);
    }

private:
    WeaponsKeys weaponsKeysDict;
};

}  // namespace Game::BusinessLogic::Descriptions
