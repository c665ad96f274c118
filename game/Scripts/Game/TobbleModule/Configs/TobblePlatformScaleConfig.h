#pragma once

#include "engine/math/Vector3.h"

namespace Game::TobbleModule::Configs {

// The character's scale on one platform.
class TobblePlatformScaleConfig {
public:
    const engine::Vector3& Scale() const { return scale; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("scale", scale);
    }

    engine::Vector3 scale{1.0f, 1.0f, 1.0f};
};

}  // namespace Game::TobbleModule::Configs
