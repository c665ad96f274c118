#pragma once

#include "engine/base/Json.h"

namespace Game::TobbleModule::Configs {

// Effects played on respawn and on reset (in their stored form).
class TobbleRespawnsConfig {
public:
    const engine::Json& RespawnSetup() const { return respawnSetup; }
    const engine::Json& ResetSetup() const { return resetSetup; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("respawnSetup", respawnSetup);
        reader.Field("resetSetup", resetSetup);
    }

private:
    engine::Json respawnSetup;
    engine::Json resetSetup;
};

}  // namespace Game::TobbleModule::Configs
