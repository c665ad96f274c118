#pragma once

#include <memory>
#include <string>

#include "engine/base/Type.h"
#include "game/Scripts/Game/GameServices/SceneServices/SceneData.h"

namespace Game::GameServices::SceneServices {

// The named objects of the game's scenes.
class ISceneService {
public:
    virtual ~ISceneService() = default;

    // The record of the scene, built on the first request for the name and kept; nothing for a
    // scene that has none.
    virtual std::shared_ptr<SceneData> GetSceneData(const std::string& sceneName) = 0;
};

}  // namespace Game::GameServices::SceneServices

ENGINE_REGISTER_TYPE(Game::GameServices::SceneServices::ISceneService, "Game.GameServices.SceneServices",
                     "ISceneService");
