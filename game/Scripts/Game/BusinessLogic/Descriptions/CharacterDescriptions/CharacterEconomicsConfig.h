#pragma once

#include <vector>

namespace Game::BusinessLogic::Descriptions::CharacterDescriptions {

// Coefficients of KO and hit coins, indexed by how often a weapon was repeated.
class CharacterEconomicsConfig {
public:
    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("KoCoeffs", KoCoeffs);
        reader.Field("HitCoeffs", HitCoeffs);
    }

    std::vector<float> KoCoeffs;
    std::vector<float> HitCoeffs;
};

}  // namespace Game::BusinessLogic::Descriptions::CharacterDescriptions
