/*
 * Turns arena sound kinds into the names used in error texts, with "Unknown" for numbers outside
 * the enum.
 */
#include "game/Scripts/Game/Arenas/ArenaTypes.h"

namespace Game::Arenas {

const char* ToString(ArenaSoundType type) {
    switch (type) {
        case ArenaSoundType::None:
            return "None";
        case ArenaSoundType::Fire:
            return "Fire";
        case ArenaSoundType::PetroleumStream:
            return "PetroleumStream";
    }
    return "Unknown";
}

}  // namespace Game::Arenas
