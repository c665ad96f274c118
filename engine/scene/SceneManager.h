#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/AsyncOperation.h"
#include "engine/base/Event.h"
#include "engine/scene/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Scenes by name: content registers a builder per scene name; loading builds the scene dormant,
// then wakes it (Awake and OnEnable of everything in it, parents first) and raises SceneLoaded. A
// Single load first destroys every loaded scene except the one surviving loads. Loads requested
// with LoadScene happen at the start of the next frame; LoadSceneNow and CreateScene act at once.
class SceneManager {
public:
    // This engine module's state, owned by engine::Engine (EngineModule).
    struct State;
    using Builder = std::function<void(Scene scene)>;

    static void RegisterScene(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);

    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // As LoadScene, with the operation that is done once the scene has loaded at the start of the
    // next frame. An unknown name logs LoadScene's error and gives nothing.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Unknown names raise ArgumentException ("Scene '<name>' couldn't be loaded").
    static Scene LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // An empty loaded scene (it becomes active when no scene is).
    static Scene CreateScene(std::string name);
    // Destroys its objects (with their hooks) and unloads it; false when it was not loaded.
    static bool UnloadScene(Scene scene);

    // The scene new objects go to. Invalid when none is loaded.
    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    // Loaded scenes, in load order (the scene surviving loads is not counted).
    static int SceneCount();
    static Scene GetSceneAt(int index);
    static Scene GetSceneByName(std::string_view name);
    // The scene of objects marked to survive loads (created on first use).
    static Scene DontDestroyOnLoadScene();
    // Moves a root object (and its children) into a loaded scene.
    static void MoveGameObjectToScene(GameObject* object, Scene scene);

    static Event<Scene, LoadSceneMode> SceneLoaded;
    static Event<Scene> SceneUnloaded;

    // Applies a LoadScene request; called by the frame driver at the start of a frame.
    static void ApplyPendingLoads();
    // Forgets registered builders, pending loads and event handlers (tests); scene state itself
    // ends with its engine.
    static void ClearRegistrations();
};

}  // namespace engine
