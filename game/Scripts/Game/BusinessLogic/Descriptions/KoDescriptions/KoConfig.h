#pragma once

#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace Game::BusinessLogic::Descriptions::KoDescriptions {

// The grade of a knock-out by the number of distinct weapons used on the character.
enum class TobbleKoType : int { Ko = 0, AwesomeKo = 1, ExtremeKo = 2, UltimateKo = 3 };

// KO grade thresholds: threshold -> grade (as its number), in stored order.
class KoConfig {
public:
    // The grade of the last entry in stored order whose threshold is at most countWeapons; Ko when
    // none is (the KO service gives the count of the current character's weapons).
    TobbleKoType GetKoType(int countWeapons) const {
        TobbleKoType type = TobbleKoType::Ko;
        for (const auto& [threshold, grade] : koTypes.Dictionary()) {
            if (threshold <= countWeapons) {
                type = static_cast<TobbleKoType>(grade);
            }
        }
        return type;
    }
    const ::Utils::Collections::SerializableDictionary<int, int>& KoTypes() const { return koTypes; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("koTypes", koTypes);
    }

private:
    ::Utils::Collections::SerializableDictionary<int, int> koTypes;
};

}  // namespace Game::BusinessLogic::Descriptions::KoDescriptions
