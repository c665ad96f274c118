#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/StableList.h"
#include "engine/scene/EngineModule.h"
#include "engine/scene/Ref.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Transform;

// The scene runtime behind the public API: it owns every game object, the scenes, the per-frame
// dispatch lists and the destruction queues, and applies the life-cycle rules. GameObject,
// Component, SceneManager, Templates and the frame driver drive it; game code never needs it.
// engine::Engine owns one (EngineModule) and ends it with TearDown(); World::Get() is the current
// engine's.
class World {
public:
    struct SceneData {
        int handle = 0;
        std::string name;
        bool loaded = false;
        // Dormant scenes hold templates, or a scene while its builder runs: no hooks run there.
        bool dormant = false;
        bool survivesLoads = false;
        bool templates = false;
        // In sibling order; each root's back-index is its _rootSlot.
        StableList<GameObject> roots;
    };

    static World& Get();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    // Frees what is left (templates, and whatever TearDown could not settle) without hooks.
    ~World();

    // The end of the engine: destroys every object of every scene with its hooks (OnDisable, then
    // OnDestroy, children first), the objects those hooks make included, and drops delayed destroys.
    void TearDown();

    // --- Objects ---------------------------------------------------------------------------------
    GameObject* CreateGameObject(std::string name, Transform* parent);
    GameObject* CreateGameObjectIn(std::string name, int sceneHandle);
    int NextInstanceId() noexcept { return ++_lastInstanceId; }
    // The scene new root objects go to: the innermost builder's scene, else the active scene
    // (an "Untitled" scene is made when none is loaded).
    int CreationScene();
    void PushCreationScene(int handle) { _creationScenes.push_back(handle); }
    void PopCreationScene() { _creationScenes.pop_back(); }

    // --- Scenes ----------------------------------------------------------------------------------
    SceneData* FindScene(int handle);
    SceneData& RequireScene(int handle);
    SceneData& NewScene(std::string name, bool dormant);
    std::vector<SceneData*> LoadedScenes(bool withSurvivor);
    int ActiveScene() const noexcept { return _activeScene; }
    void SetActiveSceneHandle(int handle) noexcept { _activeScene = handle; }
    int SurvivorScene();
    int TemplateScene();
    // Wakes a dormant scene's objects (or keeps a template dormant).
    void WakeScene(SceneData& scene);
    void DestroySceneObjects(SceneData& scene);
    void ForgetScene(int handle);

    // --- Life cycle ------------------------------------------------------------------------------
    void Attach(GameObject& object, std::unique_ptr<Component> component, std::uint8_t hooks);
    // Brings a component's hooks in line with its state (wake, enable, disable), once each.
    void DeliverLifeCycleHooks(Component& component);
    // A library that keeps per-component state (routines) hears when a component it watches stops
    // being active and enabled: disabled, deactivated, made dormant, torn down, or woken without
    // reaching OnEnable. Called before the component's OnDisable; the watch ends with the call.
    using DisableObserver = void (*)(Component& component);
    static void AddDisableObserver(DisableObserver observer);
    static void Watch(Component& component) noexcept;
    // Recomputes active-in-hierarchy below `object` and delivers every component's life-cycle hooks, parents
    // first.
    void RefreshHierarchy(GameObject& object);
    void SetDormant(GameObject& object, bool dormant);
    void MoveToScene(GameObject& object, int sceneHandle);
    void DetachFromParentOrScene(GameObject& object);
    // siblingIndex -1 appends.
    void AttachToParentOrScene(GameObject& object, Transform* parent, int siblingIndex);

    void RequestDestroy(Object* object, float delay);
    void DestroyNow(Object* object);
    // Runs deferred destruction (and delayed destroys that came due); the frame driver's slot.
    void ProcessDestruction();
    std::size_t PendingDestroyCount() const noexcept {
        return _destroyQueue.size() + _delayedDestroys.size();
    }

    // --- Per-frame dispatch ----------------------------------------------------------------------
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    bool HasPendingStarts() const noexcept { return !_pendingStarts.empty(); }
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Every game object of the loaded scenes (and the survivor scene), in hierarchy order.
    void CollectObjects(bool includeInactive, std::vector<GameObject*>& out);

    std::size_t ObjectCount() const noexcept { return _objects.size(); }

    // Checks the invariants of the world's lists (ENGINE_ASSERT): every object's index points at
    // it; in the dispatch lists and each scene's roots every back-index points at its entry and
    // every tombstone is counted, no listed behaviour is torn down and no listed root has a parent.
    // Engine::Options::validate runs it after each destruction slot.
    void Validate() const;

private:
    enum ListKind { FixedList = 0, UpdateList = 1, LateList = 2 };
    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };

    friend class EngineModule<World>;
    World() = default;
    void FreeEverything();
    void AddToLists(Component& component);
    void RemoveFromLists(Component& component);
    template <class Call>
    void RunList(ListKind kind, const char* hook, Call call);
    template <class Send>
    void SendToBehaviours(const char* hook, Send send);
    void SetActiveFlags(GameObject& object, bool activeInHierarchy);
    void SetDormantFlags(GameObject& object, bool dormant);
    void SetSceneRecursive(GameObject& object, int sceneHandle);
    void SyncSubtree(GameObject& object);
    void SyncHooks(Component& component);
    void NotifyDisabled(Component& component);
    void UnlistSubtree(GameObject& object);
    void DestroyObjectHierarchy(GameObject& object);
    // OnDisable of every component, then OnDestroy, in the given order (children first).
    void TearDown(const std::vector<Ref<GameObject>>& order);
    void ReportUnsettledDestruction();
    void DestroyComponent(Component& component);
    void FreeGameObject(GameObject& object);

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<std::unique_ptr<SceneData>> _scenes;
    std::vector<int> _creationScenes;
    int _activeScene = 0;
    int _lastSceneHandle = 0;
    int _survivorScene = 0;
    int _templateScene = 0;
    int _lastInstanceId = 0;
    // Behaviours with the hook, in enabling order; each one's back-index is its _dispatchSlots[kind].
    StableList<Behaviour> _lists[3];
    std::vector<Ref<Component>> _pendingStarts;
    std::vector<Ref<Object>> _destroyQueue;
    std::vector<DelayedDestroy> _delayedDestroys;
    std::vector<DisableObserver> _disableObservers;
};

}  // namespace engine
