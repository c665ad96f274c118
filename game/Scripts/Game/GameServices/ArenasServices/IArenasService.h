#pragma once

#include "engine/base/Type.h"

namespace engine {
class Transform;
}

namespace Game::GameServices::ArenasServices {

// The arenas: which one the bout runs in.
class IArenasService {
public:
    virtual ~IArenasService() = default;

    // The index of the current arena in the arenas list.
    virtual int CurrentArenaId() const = 0;
    // The transform discarded weapon objects fly to; nullptr while no arena is loaded.
    virtual engine::Transform* TrashBinTargetTransform() const { return nullptr; }
};

}  // namespace Game::GameServices::ArenasServices

ENGINE_REGISTER_TYPE(Game::GameServices::ArenasServices::IArenasService, "Game.GameServices.ArenasServices",
                     "IArenasService");
