/*
 * Answers each query by looking its handle up in the World afresh, so a scene that is not found
 * gives false, zero, an empty name or an empty list instead of an error.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/World.h"

namespace engine {

bool Scene::IsValid() const {
    return World::Get().FindScene(_handle) != nullptr;
}

bool Scene::IsLoaded() const {
    const World::SceneData* scene = World::Get().FindScene(_handle);
    return scene != nullptr && scene->loaded;
}

const std::string& Scene::Name() const {
    // Static because the returned reference must outlive the call.
    static const std::string none;
    const World::SceneData* scene = World::Get().FindScene(_handle);
    return scene != nullptr ? scene->name : none;
}

int Scene::RootCount() const {
    const World::SceneData* scene = World::Get().FindScene(_handle);
    return scene != nullptr ? static_cast<int>(scene->roots.Size()) : 0;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    const World::SceneData* scene = World::Get().FindScene(_handle);
    return scene != nullptr ? scene->roots.Items() : std::vector<GameObject*>{};
}

}  // namespace engine
