/*
 * Turns changes of scene, hierarchy and enabled state into life-cycle hooks, and runs per-frame
 * calls and destruction. A state change first writes flags over a whole subtree, then syncs its
 * components, which compare those flags with the hooks already delivered. An enabled behaviour
 * waits in the pending starts, gets Start in RunStarts, and only then joins the lists that the
 * update passes walk. Destroy requests collect in a queue that ProcessDestruction empties: hooks
 * run first, memory is freed after. Hooks can re-enter nearly everything here, so walks hold Ref
 * handles and state is checked again after a hook returns.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/DeadlineSlack.h"
#include "engine/scene/EngineModuleImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/GuardedCall.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Starts made by Start hooks run in the same slot, for this many rounds.
constexpr int MaxStartRounds = 64;
// Destroys made by destroy hooks run in the same slot until none is left; a hook that keeps making
// and destroying objects is cut here and the rest waits for the next frame.
constexpr int MaxDestroyRounds = 10000;

// Indexed by ListKind, as are _lists and a component's _dispatchSlots, so the order of the three
// entries must match that enum.
constexpr std::uint8_t ListHook[3] = {HookFixedUpdate, HookUpdate, HookLateUpdate};

GameObject* ParentObject(const GameObject& object) {
    Transform* parent = object.GetTransform().Parent();
    return parent != nullptr ? &parent->GetGameObject() : nullptr;
}

// Children come before their parent and the root comes last. For A with children B and C, where B
// has a child D, the result is D, B, C, A. Teardown and freeing both rely on this order.
void CollectPostOrder(GameObject& object, std::vector<Ref<GameObject>>& out) {
    for (Transform* child : object.GetTransform().Children()) {
        CollectPostOrder(child->GetGameObject(), out);
    }
    out.emplace_back(&object);
}

// Calls f on each component the object has now. A snapshot of handles: hooks may add, remove or
// free siblings (or the object) while we walk, and every component there at the start that is still
// there gets its call exactly once.
template <class F>
void ForEachComponent(GameObject& object, F&& f) {
    // Up to 8 handles stay on the stack; an object with 9 components or more uses the heap vector
    // instead.
    constexpr std::size_t InlineCount = 8;
    std::array<Ref<Component>, InlineCount> inlineSnapshot;
    std::vector<Ref<Component>> heapSnapshot;
    const std::size_t count = object.ComponentCount();
    Ref<Component>* snapshot = inlineSnapshot.data();
    if (count > InlineCount) {
        heapSnapshot.resize(count);
        snapshot = heapSnapshot.data();
    }
    for (std::size_t i = 0; i < count; ++i) {
        snapshot[i] = object.GetComponentAt(i);
    }
    // Calls start only after the whole snapshot is taken. A component freed by an earlier call
    // reads as null here and is skipped, and one added by a call is not in the snapshot.
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = snapshot[i].Get()) {
            f(*component);
        }
    }
}

}  // namespace

}  // namespace engine

ENGINE_DEFINE_MODULE(engine::World);

namespace engine {

World& World::Get() {
    return EngineModule<World>::Require();
}

World::~World() {
    FreeEverything();
}

void World::TearDown() {
    // Delayed destroys are dropped here and after each round, as hooks can schedule new ones.
    // Their deadlines no longer matter once everything in the non-template scenes is being
    // destroyed.
    _delayedDestroys.clear();
    // Hooks may make new objects (even in new scenes); each round destroys what the last one left.
    for (int round = 0; round < MaxDestroyRounds; ++round) {
        std::vector<Ref<GameObject>> roots;
        for (auto& scene : _scenes) {
            if (!scene->templates) {
                scene->roots.ForEach([&](GameObject& root) { roots.emplace_back(&root); });
            }
        }
        // Both must be empty: hooks of the last round can leave new roots, or queue a destroy
        // without making a root.
        if (roots.empty() && _destroyQueue.empty()) {
            break;
        }
        for (Ref<GameObject>& root : roots) {
            if (root) {
                DestroyObjectHierarchy(*root);
            }
        }
        ProcessDestruction();
        _delayedDestroys.clear();
    }
}

void World::FreeEverything() {
    World& world = *this;
    // Lists and queues are emptied while the objects they refer to still exist; the objects
    // themselves are freed last.
    for (StableList<Behaviour>& list : world._lists) {
        list.Clear();
    }
    world._pendingStarts.clear();
    world._destroyQueue.clear();
    world._delayedDestroys.clear();
    world._creationScenes.clear();
    // Destructors run outside the containers, so one that reaches the world finds it consistent.
    auto objects = std::move(world._objects);
    world._objects.clear();
    auto scenes = std::move(world._scenes);
    world._scenes.clear();
    world._activeScene = 0;
    world._survivorScene = 0;
    world._templateScene = 0;
    scenes.clear();  // before the objects: a root list's end writes into its roots
    objects.clear();
    world._lastInstanceId = 0;
}

// --- Objects ---------------------------------------------------------------------------------------

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    // A child belongs to its parent's scene whatever the creation scene is; only a root asks
    // CreationScene, which may make a new scene.
    const int scene = parent != nullptr ? parent->GetGameObject()._scene : CreationScene();
    GameObject* object = CreateGameObjectIn(std::move(name), scene);
    // CreateGameObjectIn lists the new object as an active root. A child has to leave that list
    // again, because an object is either in a root list or in a parent's children, and it takes
    // over the parent's active and dormant flags.
    if (parent != nullptr) {
        RequireScene(scene).roots.Remove(object->_rootSlot);
        object->_transform->_parent = parent;
        parent->_children.push_back(object->_transform);
        object->_activeInHierarchy = parent->GetGameObject()._activeInHierarchy;
        object->_dormant = parent->GetGameObject()._dormant;
    }
    // The transform is the only component so far. Its hooks come last because scene, parent and
    // flags decide whether it wakes.
    DeliverLifeCycleHooks(*object->_transform);
    return object;
}

// Builds the object with its transform and lists it as a root, but delivers no hooks; that is left
// to the caller. The world owns the object through _objects, and the returned pointer stays valid
// when that vector grows.
GameObject* World::CreateGameObjectIn(std::string name, int sceneHandle) {
    // Looked up first, so an unknown handle throws before anything has been created.
    SceneData* scene = &RequireScene(sceneHandle);
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    // The index of the entry about to be pushed. FreeGameObject uses it to find the owner without
    // a search, so it must be kept right whenever entries move.
    object->_worldIndex = _objects.size();
    _objects.push_back(std::move(owned));
    object->_scene = sceneHandle;
    object->_dormant = scene->dormant;
    object->_activeInHierarchy = true;
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->_gameObject = object;
    object->_transform = transform.get();
    object->_components.push_back(std::move(transform));
    scene->roots.Add(*object, object->_rootSlot);
    return object;
}

int World::CreationScene() {
    if (!_creationScenes.empty()) {
        return _creationScenes.back();
    }
    SceneData* active = FindScene(_activeScene);
    // The active scene may be gone or not yet loaded. The new scene becomes the active one, so the
    // next root joins it instead of making another.
    if (active == nullptr || !active->loaded) {
        SceneData& scene = NewScene("Untitled", false);
        scene.loaded = true;
        _activeScene = scene.handle;
    }
    return _activeScene;
}

// --- Scenes ----------------------------------------------------------------------------------------

World::SceneData* World::FindScene(int handle) {
    for (auto& scene : _scenes) {
        if (scene->handle == handle) {
            return scene.get();
        }
    }
    return nullptr;
}

World::SceneData& World::RequireScene(int handle) {
    SceneData* scene = FindScene(handle);
    if (scene == nullptr) {
        throw InvalidOperationException("The scene of this object is no longer loaded.");
    }
    return *scene;
}

// Handles count up from 1, which leaves 0 free to mean no scene. The new scene is not loaded until
// the caller says so. Scenes are held by pointer, so the returned reference survives later
// additions to _scenes.
World::SceneData& World::NewScene(std::string name, bool dormant) {
    auto scene = std::make_unique<SceneData>();
    scene->handle = ++_lastSceneHandle;
    scene->name = std::move(name);
    scene->dormant = dormant;
    _scenes.push_back(std::move(scene));
    return *_scenes.back();
}

// The pointers are borrowed from _scenes and hold until ForgetScene drops the scene they point to.
// Template scenes are left out even if marked loaded.
std::vector<World::SceneData*> World::LoadedScenes(bool withSurvivor) {
    std::vector<SceneData*> loaded;
    for (auto& scene : _scenes) {
        if (scene->loaded && !scene->templates && (withSurvivor || !scene->survivesLoads)) {
            loaded.push_back(scene.get());
        }
    }
    return loaded;
}

// Made on first use and found by its stored handle afterwards. The survivesLoads flag is what
// keeps it out of LoadedScenes(false), and so from being picked as the active scene in
// ForgetScene.
int World::SurvivorScene() {
    if (_survivorScene == 0) {
        SceneData& scene = NewScene("DontDestroyOnLoad", false);
        scene.loaded = true;
        scene.survivesLoads = true;
        _survivorScene = scene.handle;
    }
    return _survivorScene;
}

int World::TemplateScene() {
    if (_templateScene == 0) {
        // Created dormant, so objects placed here take that flag and get no Awake.
        SceneData& scene = NewScene("Templates", true);
        scene.templates = true;
        _templateScene = scene.handle;
    }
    return _templateScene;
}

void World::WakeScene(SceneData& scene) {
    // Cleared before any hook runs, so objects that hooks create in this scene start awake.
    scene.dormant = false;
    // The handle is copied because a hook may drop the scene; the wake loop below does not touch
    // the scene reference again.
    const int handle = scene.handle;
    std::vector<Ref<GameObject>> roots;
    roots.reserve(scene.roots.Size());
    scene.roots.ForEach([&](GameObject& root) { roots.emplace_back(&root); });
    for (Ref<GameObject>& root : roots) {
        // A hook of an earlier root may have destroyed this one or moved it to another scene,
        // where this wake no longer applies to it.
        if (root && root->_scene == handle) {
            SetDormant(*root, false);
        }
    }
}

// Destroys the roots present at the call, with everything below them. Roots that hooks add
// meanwhile are not in the snapshot, and the scene entry itself stays until ForgetScene.
void World::DestroySceneObjects(SceneData& scene) {
    std::vector<Ref<GameObject>> roots;
    roots.reserve(scene.roots.Size());
    scene.roots.ForEach([&](GameObject& root) { roots.emplace_back(&root); });
    for (Ref<GameObject>& root : roots) {
        if (root) {
            DestroyObjectHierarchy(*root);
        }
    }
}

// Drops the scene entry without destroying its objects, so they must be gone or moved first:
// RequireScene throws for an object that still carries this handle. The first other loaded scene
// that is not the survivor scene becomes active. With none left the handle is 0, and CreationScene
// makes a scene when one is next needed.
void World::ForgetScene(int handle) {
    if (_activeScene == handle) {
        _activeScene = 0;
        for (SceneData* scene : LoadedScenes(false)) {
            if (scene->handle != handle) {
                _activeScene = scene->handle;
                break;
            }
        }
    }
    std::erase_if(_scenes, [handle](const auto& scene) { return scene->handle == handle; });
}

void World::MoveToScene(GameObject& object, int sceneHandle) {
    if (object._scene == sceneHandle) {
        return;
    }
    // Scenes list only roots, so a child is cut from its parent before its root slot changes
    // lists.
    if (object._transform->_parent != nullptr) {
        object._transform->SetParent(nullptr, true);
    }
    // A missing old scene is tolerated, while the new one must exist. The root slot can describe
    // one list at a time, so it leaves the old list before it joins the new one.
    if (SceneData* old = FindScene(object._scene)) {
        old->roots.Remove(object._rootSlot);
    }
    SceneData* scene = &RequireScene(sceneHandle);
    scene->roots.Add(object, object._rootSlot);
    SetSceneRecursive(object, sceneHandle);
    // Comes last because it runs hooks, which should find the object fully in its new scene. When
    // dormancy does not change, no hooks are delivered.
    if (object._dormant != scene->dormant) {
        SetDormant(object, scene->dormant);
    }
}

// Descendants carry their own copy of the scene handle, so moving an object means rewriting the
// whole subtree.
void World::SetSceneRecursive(GameObject& object, int sceneHandle) {
    object._scene = sceneHandle;
    for (Transform* child : object._transform->_children) {
        SetSceneRecursive(child->GetGameObject(), sceneHandle);
    }
}

// Leaves the object linked to neither a parent nor a root list; the caller must attach it again or
// free it. Its scene handle is kept, so attaching it with a null parent puts it back among the
// roots of the same scene.
void World::DetachFromParentOrScene(GameObject& object) {
    Transform* transform = object._transform;
    if (transform->_parent != nullptr) {
        std::erase(transform->_parent->_children, transform);
        transform->_parent = nullptr;
    } else if (SceneData* scene = FindScene(object._scene)) {
        scene->roots.Remove(object._rootSlot);
    }
}

// Expects an object that has been detached. Only links and the scene handle change here: the
// active and dormant flags keep their old values, and no hooks run.
void World::AttachToParentOrScene(GameObject& object, Transform* parent, int siblingIndex) {
    Transform* transform = object._transform;
    transform->_parent = parent;
    if (parent != nullptr) {
        auto& siblings = parent->_children;
        // An index outside the range appends. With 3 siblings, index 1 inserts before the second,
        // while 3, 4 and -1 all put the object at the end.
        const auto at = siblingIndex < 0 || siblingIndex > static_cast<int>(siblings.size())
                            ? siblings.end()
                            : siblings.begin() + siblingIndex;
        siblings.insert(at, transform);
        if (object._scene != parent->GetGameObject()._scene) {
            SetSceneRecursive(object, parent->GetGameObject()._scene);
        }
    } else {
        auto& roots = RequireScene(object._scene).roots;
        if (siblingIndex < 0) {
            roots.Add(object, object._rootSlot);
        } else {
            roots.Insert(static_cast<std::size_t>(siblingIndex), object, object._rootSlot);
        }
    }
}

// --- Life cycle ------------------------------------------------------------------------------------

void World::Attach(GameObject& object, std::unique_ptr<Component> component, std::uint8_t hooks) {
    component->_gameObject = &object;
    component->_hooks = hooks;
    // Taken before the move empties the pointer. Hooks run only once the object owns the
    // component, so Awake already finds it in place.
    Component& attached = *component;
    object._components.push_back(std::move(component));
    DeliverLifeCycleHooks(attached);
}

void World::DeliverLifeCycleHooks(Component& component) {
    // SyncHooks runs game code that can free the component, so it is read again only through this
    // handle's check.
    Ref<Component> alive(&component);
    SyncHooks(component);
    // Covers a component that was on its way to OnEnable (inside its Awake) and will not get there.
    if (alive && component._watched && !component._enableDelivered && !component.IsBeingEnabled()) {
        NotifyDisabled(component);
    }
}

// Compares the state the component should have with what was delivered, and calls the hooks that
// are missing; with nothing missing, no hook runs. Flags flip before their hook, so a nested sync
// made by that hook does not deliver it twice. Example: Awake deactivates its own object, the
// nested sync finds nothing to disable, and back here live() is false, so OnEnable waits until the
// object is active again.
void World::SyncHooks(Component& component) {
    if (component._destroyDelivered) {
        return;
    }
    Ref<Component> alive(&component);
    GameObject& object = *component._gameObject;
    // Evaluated anew at each use because hooks change these flags. It reads the object, so after a
    // hook the handle must be tested before this is called.
    auto live = [&] { return !object._dormant && object._activeInHierarchy && !object._destroyDelivered; };

    if (!live()) {
        // Only a delivered OnEnable is answered by OnDisable. The awoken flag stays set, so a
        // later activation brings OnEnable without a second Awake.
        if (component._enableDelivered) {
            component._enableDelivered = false;
            RemoveFromLists(component);
            NotifyDisabled(component);
            GuardedCall::Invoke(&component, "OnDisable", [&] { component.OnDisable(); });
        }
        return;
    }
    if (!component._awoken) {
        component._awoken = true;
        GuardedCall::Invoke(&component, "Awake", [&] { component.Awake(); });
        // Awake may have changed everything, including delivering OnEnable through a nested sync.
        if (!alive || component._destroyDelivered || component._enableDelivered || !live()) {
            return;
        }
    }
    if (component._enabled && !component._enableDelivered) {
        component._enableDelivered = true;
        GuardedCall::Invoke(&component, "OnEnable", [&] { component.OnEnable(); });
        // OnEnable may have freed the component or disabled it again; in both cases it must not be
        // listed.
        if (alive && component._enableDelivered) {
            AddToLists(component);
        }
    } else if (!component._enabled && component._enableDelivered) {
        component._enableDelivered = false;
        // Unlisted before the hook runs, so a dispatch pass under way no longer reaches it.
        RemoveFromLists(component);
        NotifyDisabled(component);
        GuardedCall::Invoke(&component, "OnDisable", [&] { component.OnDisable(); });
    } else if (component._enableDelivered) {
        // Already enabled: only the list membership may be stale (e.g. moved out of a dying parent).
        AddToLists(component);
    }
}

void World::AddDisableObserver(DisableObserver observer) {
    auto& observers = Get()._disableObservers;
    // Adding the same function twice keeps one entry, so an observer is told once per watch.
    if (std::find(observers.begin(), observers.end(), observer) == observers.end()) {
        observers.push_back(observer);
    }
}

void World::Watch(Component& component) noexcept {
    component._watched = true;
}

void World::NotifyDisabled(Component& component) {
    if (!component._watched) {
        return;
    }
    // Cleared before the observers run, so a nested disable does not notify again. An observer
    // that calls Watch here starts a new watch, which lasts beyond this call.
    component._watched = false;
    for (DisableObserver observer : _disableObservers) {
        GuardedCall::Invoke(&component, "disable observer", [&] { observer(component); });
    }
}

void World::RefreshHierarchy(GameObject& object) {
    GameObject* parent = ParentObject(object);
    const bool active = object._activeSelf && (parent == nullptr || parent->_activeInHierarchy);
    // The flags of the whole subtree are final before the first hook runs, so a hook that looks at
    // another object below here does not see a half-updated state.
    SetActiveFlags(object, active);
    SyncSubtree(object);
}

void World::SetActiveFlags(GameObject& object, bool activeInHierarchy) {
    object._activeInHierarchy = activeInHierarchy;
    for (Transform* child : object._transform->_children) {
        GameObject& childObject = child->GetGameObject();
        // A child is active only if it and all its ancestors are. Activating a parent turns on a
        // child with _activeSelf set, but a child switched off itself stays off, and so does
        // everything below it.
        SetActiveFlags(childObject, activeInHierarchy && childObject._activeSelf);
    }
}

void World::SyncSubtree(GameObject& object) {
    // A hook may free this object. The loop tests the handle before it reads the transform, and
    // stops when the object is gone.
    Ref<GameObject> alive(&object);
    ForEachComponent(object, [this](Component& component) { DeliverLifeCycleHooks(component); });
    // Children by index: hooks may re-parent or destroy them while we walk.
    for (std::size_t i = 0; alive && i < object._transform->_children.size(); ++i) {
        SyncSubtree(object._transform->_children[i]->GetGameObject());
    }
}

void World::SetDormant(GameObject& object, bool dormant) {
    // Flags first and hooks second, as in RefreshHierarchy. Dormancy has no per-object setting, so
    // the whole subtree gets the same value.
    SetDormantFlags(object, dormant);
    SyncSubtree(object);
}

void World::SetDormantFlags(GameObject& object, bool dormant) {
    object._dormant = dormant;
    for (Transform* child : object._transform->_children) {
        SetDormantFlags(child->GetGameObject(), dormant);
    }
}

// --- Destruction -----------------------------------------------------------------------------------

void World::RequestDestroy(Object* object, float delay) {
    if (object == nullptr) {
        return;
    }
    // A delayed request only records a deadline: at game time 10 with delay 2 it is due at 12. The
    // object is not marked and keeps its frame callbacks until ProcessDestruction calls this again
    // with delay 0. A zero or negative delay queues at once.
    if (delay > 0.0f) {
        _delayedDestroys.push_back({Ref<Object>(object), Time::GameTimeAsDouble() + delay});
        return;
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        // A repeated request is ignored, so an object enters the queue once.
        if (gameObject->_destroyRequested) {
            return;
        }
        gameObject->_destroyRequested = true;
        // A dying object gets no more frame callbacks, though it still exists until the end of the frame.
        UnlistSubtree(*gameObject);
    } else {
        // The cast relies on every Object that is not a GameObject being a Component.
        auto* component = static_cast<Component*>(object);
        if (dynamic_cast<Transform*>(component) != nullptr) {
            Log::Error(
                "Destroying the transform component is not permitted. Destroy the game object instead.",
                component->Name());
            return;
        }
        if (component->_destroyRequested) {
            return;
        }
        component->_destroyRequested = true;
        RemoveFromLists(*component);
    }
    // Queued as a handle, since the object may be freed by other means before its turn comes.
    _destroyQueue.emplace_back(object);
}

// Touches only the dispatch lists. The delivered-enable flags stay set, so OnDisable still arrives
// at teardown, and a child moved out in time can be listed again by SyncHooks.
void World::UnlistSubtree(GameObject& object) {
    for (auto& component : object._components) {
        RemoveFromLists(*component);
    }
    for (Transform* child : object._transform->_children) {
        UnlistSubtree(child->GetGameObject());
    }
}

// Runs hooks and frees at once, without the queue. Null is accepted because a queued handle may
// have died before its turn.
void World::DestroyNow(Object* object) {
    if (object == nullptr) {
        return;
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        DestroyObjectHierarchy(*gameObject);
    } else if (dynamic_cast<Transform*>(object) != nullptr) {
        Log::Error("Destroying the transform component is not permitted. Destroy the game object instead.",
                   object->Name());
    } else {
        DestroyComponent(*static_cast<Component*>(object));
    }
}

void World::ProcessDestruction() {
    if (!_delayedDestroys.empty()) {
        const double now = Time::GameTimeAsDouble();
        // Due targets are gathered first and requested after the erase is done. Entries whose
        // target has died are dropped along the way.
        std::vector<Ref<Object>> due;
        std::erase_if(_delayedDestroys, [&](DelayedDestroy& entry) {
            if (!entry.target) {
                return true;
            }
            // An entry counts as due when the clock is short of its deadline by no more than
            // DeadlineSlack.
            if (entry.due <= now + DeadlineSlack) {
                due.push_back(entry.target);
                return true;
            }
            return false;
        });
        for (Ref<Object>& target : due) {
            RequestDestroy(target.Get(), 0.0f);
        }
    }
    // Destroy hooks may destroy more; those go in the same frame, however long the chain.
    for (int round = 0; !_destroyQueue.empty(); ++round) {
        if (round == MaxDestroyRounds) {
            ReportUnsettledDestruction();
            return;
        }
        // The queue is moved out before the walk because hooks append to it; their requests form
        // the next round's batch.
        std::vector<Ref<Object>> batch = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (Ref<Object>& target : batch) {
            DestroyNow(target.Get());
        }
    }
}

void World::ReportUnsettledDestruction() {
    // Dead handles go first, so the front entry can be asked for its name and the count covers
    // live objects only. With 5 left, the message names one and reports 4 more. The entries stay
    // queued.
    std::erase_if(_destroyQueue, [](const Ref<Object>& target) { return !target; });
    if (_destroyQueue.empty()) {
        return;
    }
    const std::string name = _destroyQueue.front()->Name();
    Log::Error("Destruction did not settle after " + std::to_string(MaxDestroyRounds) +
                   " rounds: destroy hooks keep destroying more objects. '" + name + "' and " +
                   std::to_string(_destroyQueue.size() - 1) + " more are left for the next frame.",
               name);
}

void World::DestroyObjectHierarchy(GameObject& root) {
    // Stops re-entry: a hook that destroys its own object, or one above it already being torn
    // down, returns here.
    if (root._destroyDelivered) {
        return;
    }
    Ref<GameObject> alive(&root);
    std::vector<Ref<GameObject>> order;
    CollectPostOrder(root, order);
    // Hooks may create, instantiate or move objects in below the root; each round tears down those
    // not yet torn down, so nothing is freed after its Awake without its OnDestroy.
    for (int round = 0; !order.empty(); ++round) {
        if (round == MaxDestroyRounds) {
            Log::Error("Destroy hooks keep moving objects into '" + root.Name() +
                           "' while it is destroyed; the rest is freed without their hooks.",
                       root.Name());
            break;
        }
        TearDown(order);
        // A hook may have destroyed a parent of the root, which frees the root in the nested call.
        // Nothing is left to do then.
        if (!alive) {
            return;
        }
        // Collects again to find newcomers. If the teardown of A and B creates C below A, this
        // round's list ends up as just C; after C's teardown the list is empty and the loop ends.
        order.clear();
        CollectPostOrder(root, order);
        std::erase_if(order, [](const Ref<GameObject>& object) { return object->_destroyDelivered; });
    }
    // Free what is below the root now (hooks may have moved objects out).
    order.clear();
    CollectPostOrder(root, order);
    // The parent or scene still points at the root, so that link goes before the memory does.
    // Links inside the subtree need no unlinking, as both ends are freed.
    DetachFromParentOrScene(root);
    for (Ref<GameObject>& object : order) {
        if (object) {
            FreeGameObject(*object);
        }
    }
}

void World::TearDown(const std::vector<Ref<GameObject>>& order) {
    // The handles must all be live on entry; the later loops test them because hooks can free
    // objects. Marking the whole set before any hook makes live() false throughout, so no hook can
    // enable something in it again.
    for (const Ref<GameObject>& object : order) {
        object->_destroyRequested = true;
        object->_destroyDelivered = true;
    }
    // Every OnDisable of the hierarchy, then every OnDestroy, children first.
    for (const Ref<GameObject>& object : order) {
        if (object) {
            ForEachComponent(*object, [this](Component& component) {
                // Outside the enable check, because a component can be watched without having
                // reached OnEnable.
                NotifyDisabled(component);
                if (component._enableDelivered) {
                    component._enableDelivered = false;
                    RemoveFromLists(component);
                    GuardedCall::Invoke(&component, "OnDisable", [&] { component.OnDisable(); });
                }
            });
        }
    }
    for (const Ref<GameObject>& object : order) {
        if (object) {
            ForEachComponent(*object, [](Component& component) {
                // A component destroyed on its own by an earlier hook has had its OnDestroy and is
                // skipped.
                if (!component._destroyDelivered) {
                    component._destroyDelivered = true;
                    component._destroyRequested = true;
                    // OnDestroy answers Awake: a component of an object that was not yet active or
                    // was dormant gets neither.
                    if (component._awoken) {
                        GuardedCall::Invoke(&component, "OnDestroy", [&] { component.OnDestroy(); });
                    }
                }
            });
        }
    }
}

void World::DestroyComponent(Component& component) {
    if (component._destroyDelivered) {
        return;
    }
    Ref<Component> alive(&component);
    component._destroyRequested = true;
    NotifyDisabled(component);
    if (component._enableDelivered) {
        component._enableDelivered = false;
        RemoveFromLists(component);
        GuardedCall::Invoke(&component, "OnDisable", [&] { component.OnDisable(); });
        // OnDisable may destroy this same component with DestroyNow. That nested call finds
        // OnDisable already delivered, runs OnDestroy and frees it, so this call must stop.
        if (!alive) {
            return;
        }
    }
    component._destroyDelivered = true;
    if (component._awoken) {
        GuardedCall::Invoke(&component, "OnDestroy", [&] { component.OnDestroy(); });
        if (!alive) {
            return;
        }
    }
    // Last removal before the memory goes, since the lists do not own their behaviours and an
    // entry left behind would dangle.
    RemoveFromLists(component);
    auto& components = component._gameObject->_components;
    auto found = std::find_if(components.begin(), components.end(),
                              [&](const auto& owned) { return owned.get() == &component; });
    if (found != components.end()) {
        // Taken out of the vector before it is destroyed, so a destructor that looks at the object
        // finds a list without a half-dead entry.
        std::unique_ptr<Component> owned = std::move(*found);
        components.erase(found);
        owned.reset();
    }
}

// Runs no hooks and expects the object to be unlinked or its whole hierarchy to be going too. The
// last entry fills the gap: freeing index 1 of 5 moves the object at 4 to 1 and updates its index.
// The order of _objects therefore says nothing about age.
void World::FreeGameObject(GameObject& object) {
    for (auto& component : object._components) {
        RemoveFromLists(*component);
    }
    const std::size_t index = object._worldIndex;
    std::unique_ptr<GameObject> owned = std::move(_objects[index]);
    if (index + 1 != _objects.size()) {
        _objects[index] = std::move(_objects.back());
        _objects[index]->_worldIndex = index;
    }
    _objects.pop_back();
    owned.reset();
}

// --- Per-frame dispatch ----------------------------------------------------------------------------

void World::AddToLists(Component& component) {
    // Sends the component to the place its state calls for: nowhere when it has no hooks or is
    // dying, the pending starts before its Start, and the dispatch lists after it. RunStarts calls
    // this again once Start has run, so no frame callback comes before Start.
    if ((component._hooks & HookAll) == 0) {
        component._started = true;  // nothing to start or update
        return;
    }
    if (component.IsBeingDestroyed()) {
        return;
    }
    if (!component._started) {
        // A component disabled and enabled again before its Start is still queued, so this flag
        // prevents a second entry.
        if (!component._pendingStart) {
            component._pendingStart = true;
            _pendingStarts.emplace_back(&component);
        }
        return;
    }
    // Relies on hook bits being set for behaviours only. One that has just HookStart passes
    // through the loop without joining a list.
    auto* behaviour = static_cast<Behaviour*>(&component);
    for (int kind = 0; kind < 3; ++kind) {
        if ((component._hooks & ListHook[kind]) != 0) {
            _lists[kind].Add(*behaviour, component._dispatchSlots[kind]);
        }
    }
}

// Slots that are not listed are left alone, so this can be called at any stage. A pending start is
// not withdrawn; RunStarts checks the state again instead.
void World::RemoveFromLists(Component& component) {
    for (int kind = 0; kind < 3; ++kind) {
        if (component._dispatchSlots[kind].IsListed()) {
            _lists[kind].Remove(component._dispatchSlots[kind]);
        }
    }
}

void World::Validate() const {
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        ENGINE_ASSERT(_objects[i] != nullptr && _objects[i]->_worldIndex == i,
                      "an object's world index does not point at it");
    }
    for (const StableList<Behaviour>& list : _lists) {
        list.Validate();
        for (std::size_t i = 0; i < list.Extent(); ++i) {
            if (const Behaviour* behaviour = list.At(i)) {
                ENGINE_ASSERT(!static_cast<const Component*>(behaviour)->_destroyDelivered,
                              "a destroyed behaviour is still listed");
            }
        }
    }
    for (const auto& scene : _scenes) {
        scene->roots.Validate();
        for (std::size_t i = 0; i < scene->roots.Extent(); ++i) {
            if (const GameObject* root = scene->roots.At(i)) {
                ENGINE_ASSERT(root->_scene == scene->handle && root->_transform->_parent == nullptr,
                              "a listed root has a parent or belongs to another scene");
            }
        }
    }
}

template <class Call>
void World::RunList(ListKind kind, const char* hook, Call call) {
    // Hooks may enable objects (appended) or disable and destroy them (tombstones); the list's walk
    // calls each behaviour at most once per pass (StableList, invariant 3).
    _lists[kind].ForEach([&](Behaviour& behaviour) {
        // Caught per behaviour, so an exception from one is reported and the pass goes on to the
        // next.
        try {
            call(&behaviour);
        } catch (...) {
            GuardedCall::Report(std::current_exception(), &behaviour, hook);
        }
    });
}

void World::RunStarts() {
    for (int round = 0; round < MaxStartRounds && !_pendingStarts.empty(); ++round) {
        // Behaviours enabled by a Start hook land in the emptied queue and are handled in the next
        // round. What is left after the last round waits for the next call.
        std::vector<Ref<Component>> batch = std::move(_pendingStarts);
        _pendingStarts.clear();
        // Creation order across objects: instance ids grow with every new object.
        std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            // Handles that have died sort as 0, ahead of the live ones, and are skipped below.
            // Equal ids keep the order in which they were queued.
            const Component* left = a.Get();
            const Component* right = b.Get();
            return (left ? left->GetInstanceID() : 0) < (right ? right->GetInstanceID() : 0);
        });
        for (Ref<Component>& pending : batch) {
            Component* component = pending.Get();
            if (component == nullptr) {
                continue;
            }
            // Cleared before the checks, so a component skipped for being disabled can be queued
            // again when it is enabled.
            component->_pendingStart = false;
            if (component->_started || !component->_enableDelivered || component->IsBeingDestroyed()) {
                continue;  // a disabled component starts when it is enabled again
            }
            // Set before the hook, so a disable and enable inside Start does not queue a second
            // Start.
            component->_started = true;
            if ((component->_hooks & HookStart) != 0) {
                auto* behaviour = static_cast<Behaviour*>(component);
                GuardedCall::Invoke(component, "Start", [&] { behaviour->Start(); });
            }
            // Start may have freed or disabled the component. A disabled one stays marked as
            // started and goes straight to the lists when it is next enabled.
            if (pending && component->_enableDelivered) {
                AddToLists(*component);
            }
        }
    }
}

void World::RunFixedUpdate() {
    RunList(FixedList, "FixedUpdate", [](Behaviour* behaviour) { behaviour->FixedUpdate(); });
}

void World::RunUpdate() {
    RunList(UpdateList, "Update", [](Behaviour* behaviour) { behaviour->Update(); });
}

void World::RunLateUpdate() {
    RunList(LateList, "LateUpdate", [](Behaviour* behaviour) { behaviour->LateUpdate(); });
}

// Targets are gathered before the first call, because hooks may change the hierarchy being walked.
// Only behaviours that are enabled on active objects are taken. Later calls check just that the
// target still exists, so one disabled by an earlier hook of this pass is still told.
template <class Send>
void World::SendToBehaviours(const char* hook, Send send) {
    std::vector<GameObject*> objects;
    CollectObjects(false, objects);
    std::vector<Ref<Behaviour>> targets;
    for (GameObject* object : objects) {
        for (auto& component : object->_components) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get());
                behaviour && behaviour->_enableDelivered) {
                targets.emplace_back(behaviour);
            }
        }
    }
    for (Ref<Behaviour>& target : targets) {
        if (Behaviour* behaviour = target.Get()) {
            GuardedCall::Invoke(behaviour, hook, [&] { send(*behaviour); });
        }
    }
}

void World::SendApplicationPause(bool paused) {
    SendToBehaviours("OnApplicationPause",
                     [paused](Behaviour& behaviour) { behaviour.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
    SendToBehaviours("OnApplicationFocus",
                     [focused](Behaviour& behaviour) { behaviour.OnApplicationFocus(focused); });
}

void World::SendApplicationQuit() {
    SendToBehaviours("OnApplicationQuit", [](Behaviour& behaviour) { behaviour.OnApplicationQuit(); });
}

// Appends to out without clearing it, each parent before its children. The pointers are plain, so
// they must not be kept across hooks or destruction.
void World::CollectObjects(bool includeInactive, std::vector<GameObject*>& out) {
    struct Walker {
        bool includeInactive;
        std::vector<GameObject*>& out;
        void Walk(GameObject& object) {
            // An inactive object ends the walk of its branch, as nothing below it can be active in
            // the hierarchy.
            if (!includeInactive && !object.ActiveInHierarchy()) {
                return;
            }
            out.push_back(&object);
            for (Transform* child : object.GetTransform().Children()) {
                Walk(child->GetGameObject());
            }
        }
    };
    Walker walker{includeInactive, out};
    for (SceneData* scene : LoadedScenes(true)) {
        scene->roots.ForEach([&](GameObject& root) { walker.Walk(root); });
    }
}

}  // namespace engine
