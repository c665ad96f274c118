/*
 * Offers scene records through ISceneService and takes part in start-up through
 * IInitializableService. InitializeService completes at once, and GetSceneData fills the
 * dictionary through Build when a name is first asked for.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/Scripts/Game/GameServices/SceneServices/ISceneService.h"

namespace Game::GameServices::SceneServices {

// Finds the well-known objects of the game scene by name, once, and hands them to everyone who
// needs a camera, a canvas or the scene's view. Only the scene "Game" has a record.
class SceneService : public ISceneService, public Modules::General::Abstraction::IInitializableService {
public:
    static constexpr const char* BaseScene = "Base";
    static constexpr const char* GameScene = "Game";
    // These are the object names passed to GameObject::Find, so renaming an object in the scene
    // means changing its value here too. The value counts, not the constant's name: UiRootKey
    // looks for "UiContainer".
    static constexpr const char* UiCameraKey = "UiCamera";
    static constexpr const char* MainCameraKey = "MainCamera";
    static constexpr const char* PostFxCameraKey = "PostFxCamera";
    static constexpr const char* UiCanvasKey = "UiCanvas";
    static constexpr const char* MainUiCanvasKey = "MainUiCanvas";
    static constexpr const char* SubscriptionUiCanvasKey = "SubscriptionUiCanvas";
    static constexpr const char* EnvironmentRootKey = "Environment";
    static constexpr const char* UiRootKey = "UiContainer";
    static constexpr const char* PostFxRenderQuadKey = "PostFxRenderQuad";
    static constexpr const char* EntryKey = "[Entry]";

    // Gives the interface as the service type, not this class.
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return {101, Modules::General::Ioc::TypeOf<ISceneService>()};
    }

    void InitializeService(Modules::General::Ioc::IServiceContainer& container,
                           engine::Delegate<void()> onCompleteCallback,
                           engine::Delegate<void(Modules::General::Abstraction::IInitializableService&,
                                                 Modules::General::Abstraction::InitializationStatus)>
                               onErrorCallback) override;

    // Returns nullptr for a scene other than GameScene. Callers asking for the same name share one
    // SceneData, so a change made by one is seen by the others.
    std::shared_ptr<SceneData> GetSceneData(const std::string& sceneName) override;

private:
    // Does no caching itself; calling it directly would make a second, separate record.
    static std::shared_ptr<SceneData> Build(const std::string& sceneName);

    // Holds one entry per scene name asked for, nullptr records included. Entries are neither
    // refreshed nor removed here.
    std::map<std::string, std::shared_ptr<SceneData>> sceneDataDictionary;
};

}  // namespace Game::GameServices::SceneServices

ENGINE_REGISTER_TYPE(Game::GameServices::SceneServices::SceneService, "Game.GameServices.SceneServices",
                     "SceneService", Game::GameServices::SceneServices::ISceneService,
                     Modules::General::Abstraction::IInitializableService);
