/*
 * Looks up a scene's cameras, canvases, roots and entry view by object name and keeps the result
 * per scene name. GetSceneData answers from the dictionary when it can; otherwise Build gathers
 * the objects and the record is stored. The first request for a scene fixes its record, so the
 * objects must exist by then.
 */
#include "game/Scripts/Game/GameServices/SceneServices/SceneService.h"

#include "engine/scene/GameObject.h"

namespace Game::GameServices::SceneServices {

namespace {

// Makes the Ref from nullptr when no object has the name, so one missing object does not stop the
// rest of the record from being built.
template <class T>
engine::Ref<T> ComponentOf(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return engine::Ref<T>(object != nullptr ? object->GetComponent<T>() : nullptr);
}

engine::Ref<engine::GameObject> ObjectNamed(const char* name) {
    return engine::Ref<engine::GameObject>(engine::GameObject::Find(name));
}

}  // namespace

void SceneService::InitializeService(
    Modules::General::Ioc::IServiceContainer&, engine::Delegate<void()> onCompleteCallback,
    engine::Delegate<void(Modules::General::Abstraction::IInitializableService&,
                          Modules::General::Abstraction::InitializationStatus)>) {
    // Completion is reported within the call; the lookups wait for the first GetSceneData.
    onCompleteCallback();
}

std::shared_ptr<SceneData> SceneService::GetSceneData(const std::string& sceneName) {
    const auto found = sceneDataDictionary.find(sceneName);
    if (found != sceneDataDictionary.end()) {
        return found->second;
    }
    auto data = Build(sceneName);
    // A nullptr from Build is stored too, so a scene name without a record is also built only
    // once.
    sceneDataDictionary.emplace(sceneName, data);
    return data;
}

std::shared_ptr<SceneData> SceneService::Build(const std::string& sceneName) {
    if (sceneName != GameScene) {
        return nullptr;
    }
    auto data = std::make_shared<SceneData>();
    data->uiCamera = ComponentOf<engine::Camera>(UiCameraKey);
    data->mainCamera = ComponentOf<engine::Camera>(MainCameraKey);
    data->postFxCamera = ComponentOf<engine::Camera>(PostFxCameraKey);
    data->uiCanvas = ComponentOf<engine::Canvas>(UiCanvasKey);
    data->mainUiCanvas = ComponentOf<engine::Canvas>(MainUiCanvasKey);
    data->subscriptionUiCanvas = ComponentOf<engine::Canvas>(SubscriptionUiCanvasKey);
    data->environmentRoot = ObjectNamed(EnvironmentRootKey);
    data->uiRoot = ObjectNamed(UiRootKey);
    data->postFxRenderQuad = ComponentOf<engine::MeshRenderer>(PostFxRenderQuadKey);
    data->sceneBaseView = ComponentOf<Scenes::SceneBaseView>(EntryKey);
    return data;
}

}  // namespace Game::GameServices::SceneServices
