#pragma once

#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace Game::BusinessLogic::Descriptions::KoDescriptions {

// KO grade thresholds: threshold -> grade (as its number), in stored order.
class KoConfig {
public:
    const Utils::Collections::SerializableDictionary<int, int>& KoTypes() const { return koTypes; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("koTypes", koTypes);
    }

private:
    Utils::Collections::SerializableDictionary<int, int> koTypes;
};

}  // namespace Game::BusinessLogic::Descriptions::KoDescriptions
