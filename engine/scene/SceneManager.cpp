/*
 * Loads, creates, unloads and looks up scenes on top of the World, which holds their data. A scene
 * is registered as a name with a builder function; LoadScene and LoadSceneAsync only queue a
 * request, and ApplyPendingLoads later passes each one to LoadSceneNow. That method runs the
 * builder, marks the scene loaded, settles the active scene, wakes the objects and then raises
 * SceneLoaded. Builders and queued requests share one registry, reached through Scenes().
 */
#include "engine/scene/SceneManager.h"

#include <map>
#include <optional>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/scene/EngineModuleImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Event<Scene, LoadSceneMode> SceneManager::SceneLoaded;
Event<Scene> SceneManager::SceneUnloaded;

namespace {

// The operation of an asynchronous scene load: done when the load has been applied.
class SceneLoadOperation : public AsyncOperation {
public:
    void Finish() { Complete(); }
};

struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<SceneLoadOperation> operation;
};

struct SceneRegistry {
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::vector<PendingLoad> pending;
};

}  // namespace

struct SceneManager::State : SceneRegistry {};

}  // namespace engine

ENGINE_DEFINE_MODULE(engine::SceneManager::State);

namespace engine {

namespace {

SceneRegistry& Scenes() {
    return EngineModule<SceneManager::State>::Require();
}

}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
    // Registering a name again replaces its builder.
    Scenes().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return Scenes().builders.find(name) != Scenes().builders.end();
}

// Nothing is loaded yet on return, as the request is only queued. An unregistered name is logged,
// not thrown.
void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    LoadSceneAsync(name, mode);
}

// Returns nullptr for an unregistered name, so callers must test the result before using the
// operation.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it has not been registered.");
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoadOperation>();
    Scenes().pending.push_back({std::string(name), mode, operation});
    return operation;
}

void SceneManager::ApplyPendingLoads() {
    // The queue is taken out first because a builder, hook or listener may request another load.
    // That request lands in the emptied queue and waits for the next call, leaving this loop's
    // vector untouched.
    auto pending = std::move(Scenes().pending);
    Scenes().pending.clear();
    for (auto& load : pending) {
        LoadSceneNow(load.name, load.mode);
        // Comes after the load, so an operation is done only once its scene is awake and
        // SceneLoaded has been raised.
        load.operation->Finish();
    }
}

Scene SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
    auto found = Scenes().builders.find(name);
    if (found == Scenes().builders.end()) {
        throw ArgumentException("Scene '" + std::string(name) +
                                "' couldn't be loaded because it has not been registered.");
    }
    // A copy, so the function stays alive if the builder changes the registrations while it runs.
    const Builder builder = found->second;
    World& world = World::Get();
    // Runs before the new scene is made, so the new one is not among those unloaded.
    if (mode == LoadSceneMode::Single) {
        for (World::SceneData* scene : world.LoadedScenes(false)) {
            UnloadScene(Scene(scene->handle));
        }
    }
    World::SceneData& data = world.NewScene(std::string(name), true);
    const Scene scene(data.handle);
    // Objects the builder creates go into this scene. Both the normal and the throwing path must
    // pop it, or later objects would land here too.
    world.PushCreationScene(data.handle);
    try {
        builder(scene);
    } catch (...) {
        world.PopCreationScene();
        throw;
    }
    world.PopCreationScene();
    // Looked up again by handle, since the builder ran in between and may have made scenes of its
    // own.
    World::SceneData* built = world.FindScene(scene.Handle());
    built->loaded = true;
    // An additive load takes over as the active scene only when the current active one is not
    // loaded.
    if (mode == LoadSceneMode::Single || !GetActiveScene().IsLoaded()) {
        world.SetActiveSceneHandle(scene.Handle());
    }
    // Waking follows the loaded flag and the active scene, so hooks already see both settled;
    // listeners of SceneLoaded run after the hooks.
    world.WakeScene(*built);
    SceneLoaded.Invoke(scene, mode);
    return scene;
}

// Unlike a load, this needs no registration, is loaded at once and raises no SceneLoaded.
Scene SceneManager::CreateScene(std::string name) {
    World& world = World::Get();
    World::SceneData& data = world.NewScene(std::move(name), false);
    data.loaded = true;
    if (!GetActiveScene().IsLoaded()) {
        world.SetActiveSceneHandle(data.handle);
    }
    return Scene(data.handle);
}

// Returns false, changing nothing, for a scene that is unknown, not loaded, kept across loads or
// used for templates.
bool SceneManager::UnloadScene(Scene scene) {
    World& world = World::Get();
    World::SceneData* data = world.FindScene(scene.Handle());
    if (data == nullptr || !data->loaded || data->survivesLoads || data->templates) {
        return false;
    }
    // The objects go while the World still knows their scene. ForgetScene comes after the last use
    // of data, and listeners get only the handle.
    world.DestroySceneObjects(*data);
    data->loaded = false;
    world.ForgetScene(scene.Handle());
    SceneUnloaded.Invoke(scene);
    return true;
}

Scene SceneManager::GetActiveScene() {
    return Scene(World::Get().ActiveScene());
}

bool SceneManager::SetActiveScene(Scene scene) {
    World::SceneData* data = World::Get().FindScene(scene.Handle());
    if (data == nullptr || !data->loaded || data->survivesLoads || data->templates) {
        return false;
    }
    World::Get().SetActiveSceneHandle(scene.Handle());
    return true;
}

int SceneManager::SceneCount() {
    return static_cast<int>(World::Get().LoadedScenes(false).size());
}

// Indices run from 0 to SceneCount() - 1 over the currently loaded scenes, so one may name another
// scene after a load or unload.
Scene SceneManager::GetSceneAt(int index) {
    const auto scenes = World::Get().LoadedScenes(false);
    if (index < 0 || index >= static_cast<int>(scenes.size())) {
        throw ArgumentOutOfRangeException("index");
    }
    return Scene(scenes[static_cast<std::size_t>(index)]->handle);
}

// The first loaded scene with the name wins when several share it; without a match the result is a
// default Scene with handle 0.
Scene SceneManager::GetSceneByName(std::string_view name) {
    for (World::SceneData* scene : World::Get().LoadedScenes(false)) {
        if (scene->name == name) {
            return Scene(scene->handle);
        }
    }
    return Scene();
}

Scene SceneManager::DontDestroyOnLoadScene() {
    return Scene(World::Get().SurvivorScene());
}

void SceneManager::MoveGameObjectToScene(GameObject* object, Scene scene) {
    if (object == nullptr) {
        throw ArgumentNullException("go");
    }
    // Only the loaded flag is tested, so a scene that survives loads is accepted here, though
    // SetActiveScene refuses it.
    World::SceneData* data = World::Get().FindScene(scene.Handle());
    if (data == nullptr || !data->loaded) {
        throw ArgumentException("Scene is not loaded.", "scene");
    }
    if (object->GetTransform().Parent() != nullptr) {
        throw ArgumentException("Only root objects can be moved to another scene.", "go");
    }
    World::Get().MoveToScene(*object, scene.Handle());
}

// Drops builders, queued loads that have not run and the listeners of both events; scenes already
// loaded are left alone.
void SceneManager::ClearRegistrations() {
    Scenes().builders.clear();
    Scenes().pending.clear();
    SceneLoaded.Clear();
    SceneUnloaded.Clear();
}

}  // namespace engine
