/*
 * Keeps one shared record of the main thread's id and uses it to decide whether a thread must be
 * attached to the Java virtual machine around a callback. Initialize fills the record from the
 * component it creates; OnDestroy or Reset empties it, after which each thread counts as the main
 * one. The record sits behind a mutex because queries can come from any thread.
 */
#include "game/GeneralPlugin/Runtime/ZkScripts/ThreadDispatcher.h"

#include <mutex>
#include <optional>

#include "engine/platform/java/JavaVm.h"
#include "engine/scene/GameObject.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::General {

namespace {

// The dispatcher and its main thread, read from any thread.
struct DispatcherState {
    std::mutex mutex;
    ThreadDispatcher* instance = nullptr;
    std::optional<std::thread::id> mainThread;
};

DispatcherState& State() {
    static DispatcherState state;
    return state;
}

}  // namespace

ThreadDispatcher::ThreadDispatcher() : mainThread(std::this_thread::get_id()) {}

// Takes the id of the copying thread, not the one stored in other.
ThreadDispatcher::ThreadDispatcher(const ThreadDispatcher& other)
    : engine::ComponentT<ThreadDispatcher>(other), mainThread(std::this_thread::get_id()) {}

ThreadDispatcher::~ThreadDispatcher() = default;

void ThreadDispatcher::Initialize() {
    auto& state = State();
    {
        std::lock_guard lock(state.mutex);
        if (state.instance != nullptr) {
            return;
        }
    }
    // The object is built with the mutex released: the mutex is not recursive, so a component
    // callback that reached back into this state would block.
    engine::GameObject* holder = engine::GameObject::Create("ThreadDispatcher");
    auto* dispatcher = holder->AddComponent<ThreadDispatcher>();
    holder->SetHideFlags(engine::HideFlags::HideAndDontSave);
    engine::Object::DontDestroyOnLoad(holder);
    std::lock_guard lock(state.mutex);
    state.instance = dispatcher;
    state.mainThread = dispatcher->mainThread;
}

ThreadDispatcher* ThreadDispatcher::Instance() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.instance;
}

bool ThreadDispatcher::IsMainThread(std::thread::id currentThread) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.instance == nullptr || !state.mainThread) {
        return true;
    }
    return currentThread == *state.mainThread;
}

void ThreadDispatcher::CheckThreadAttach(const std::function<void()>& callback) {
    auto& vm = engine::JavaVm::Instance();
    bool attachedHere = false;
    // The main thread is ruled out first, so it is neither attached nor detached here.
    // attachedHere records that this call did the attaching; a nested call finds the thread
    // attached and leaves the detach to the outer one.
    if (!IsMainThread(std::this_thread::get_id()) && !vm.IsCurrentThreadAttached()) {
        vm.AttachCurrentThread();
        attachedHere = true;
    }
    struct DetachGuard {
        engine::JavaVm& vm;
        bool active;
        ~DetachGuard() {
            if (active) {
                vm.DetachCurrentThread();
            }
        }
    } guard{vm, attachedHere};
    callback();
}

void ThreadDispatcher::OnDestroy() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Another instance, such as a copy or one left over after Reset, can be destroyed without
    // clearing the registered one.
    if (state.instance == this) {
        state.instance = nullptr;
        state.mainThread.reset();
    }
}

void ThreadDispatcher::Reset() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.instance = nullptr;
    state.mainThread.reset();
}

}  // namespace Modules::General

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Modules::General::ThreadDispatcher::Reset);

}  // namespace
