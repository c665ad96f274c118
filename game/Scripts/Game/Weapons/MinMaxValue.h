#pragma once

namespace Game::Weapons {

// A range of two floats.
struct MinMaxValue {
    float MinValue = 0.0f;
    float MaxValue = 0.0f;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("MinValue", MinValue);
        reader.Field("MaxValue", MaxValue);
    }
};

}  // namespace Game::Weapons
