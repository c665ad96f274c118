#pragma once

#include "engine/base/Json.h"

namespace Game::TobbleModule::Configs {

// Settings of each body effect (in their stored form).
class CharacterEffectsConfigsContainer {
public:
    const engine::Json& TobbleBodyEffects() const { return tobbleBodyEffects; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("tobbleBodyEffects", tobbleBodyEffects);
    }

private:
    engine::Json tobbleBodyEffects;
};

}  // namespace Game::TobbleModule::Configs
