#pragma once

#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/Arenas/ArenaTypes.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/EnvironmentDescriptions/ArenaConfig.h"

namespace Game::Arenas {

// The arenas of the game, and the ambient loop of each sound kind (in its stored form until the
// arena service reads it).
class ArenasDataContainer {
public:
    using ArenaConfig = BusinessLogic::Descriptions::EnvironmentDescriptions::ArenaConfig;

    const std::vector<engine::AssetRef<ArenaConfig>>& Arenas() const { return arenas; }
    const engine::Json& CommonSoundDatas() const { return commonSoundDatas; }
    // The loop sound name of a kind; ArgumentException "Arena sound {0} not found." for a kind
    // without entry, "The key of arena sound {0} is empty." for an empty name.
    std::string FindArenaSoundKey(ArenaSoundType type) const;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("arenas", arenas);
        reader.Field("commonSoundDatas", commonSoundDatas);
    }

private:
    std::vector<engine::AssetRef<ArenaConfig>> arenas;
    engine::Json commonSoundDatas;
};

}  // namespace Game::Arenas
