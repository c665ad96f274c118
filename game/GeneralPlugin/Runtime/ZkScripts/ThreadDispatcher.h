#pragma once

#include <functional>
#include <thread>

#include "engine/base/Type.h"
#include "engine/scene/ComponentT.h"

namespace Modules::General {

// Knows the main thread and attaches any other thread to the Java virtual machine for the length of
// a native call. Every call of the native bridge goes through CheckThreadAttach. The dispatcher is a
// hidden object "ThreadDispatcher" made before the first scene and kept across scene loads.
class ThreadDispatcher final : public engine::ComponentT<ThreadDispatcher> {
public:
    // Records the creating thread as the main thread.
    ThreadDispatcher();
    ThreadDispatcher(const ThreadDispatcher& other);
    ~ThreadDispatcher() override;

    // Makes the dispatcher once (main thread, before the first scene); later calls do nothing.
    static void Initialize();
    // The live dispatcher, or nullptr.
    static ThreadDispatcher* Instance();

    // True when no dispatcher exists (every thread counts as the main one), else only on its thread.
    static bool IsMainThread(std::thread::id currentThread);
    static bool IsMainThread() { return IsMainThread(std::this_thread::get_id()); }

    // Runs the action on the calling thread. A thread other than the main one that is not attached
    // to the Java virtual machine is attached for the call and detached after it, also when the
    // action throws; a thread that was already attached (a Java thread calling back into the bridge)
    // is left attached.
    static void CheckThreadAttach(const std::function<void()>& callback);

    void OnDestroy() override;

    // Forgets the dispatcher without destroying its object (tests).
    static void Reset();

private:
    std::thread::id mainThread;
};

}  // namespace Modules::General

ENGINE_REGISTER_TYPE(Modules::General::ThreadDispatcher, "Modules.General", "ThreadDispatcher");
