#pragma once

#include "engine/base/Json.h"

namespace Game::TobbleModule::Configs {

// The character's scale per platform (in its stored form).
class TobbleScaleConfigsContainer {
public:
    const engine::Json& Configs() const { return configs; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("configs", configs);
    }

private:
    engine::Json configs;
};

}  // namespace Game::TobbleModule::Configs
