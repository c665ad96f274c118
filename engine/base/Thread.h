#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class ThreadPriority { Lowest, BelowNormal, Normal, AboveNormal, Highest };

// A named worker thread with a numeric id of our own, a priority and a background flag.
// Linux keeps only 15 bytes of a thread's name, so the full name lives in our registry and the OS name
// is a truncated copy (visible in debuggers). A background thread does not hold the process: destroying
// its Thread object detaches it. A foreground thread is joined when its Thread object is destroyed.
// Start once; Join from any other thread.
class Thread {
public:
    explicit Thread(std::function<void()> body, std::string name = {});
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    void Start();
    void Join();
    // False when the thread was still running after the timeout.
    bool Join(std::chrono::milliseconds timeout);

    bool IsAlive() const;
    bool IsBackground() const;
    void SetIsBackground(bool background);
    ThreadPriority Priority() const;
    // Applied to the OS thread where the system allows it (raising needs privileges); always recorded.
    void SetPriority(ThreadPriority priority);
    std::string Name() const;
    void SetName(std::string name);
    // Our id for this thread, assigned at construction; unique for the process, never reused.
    int ManagedThreadId() const;

    // The calling thread, whether or not it was started through Thread.
    static int CurrentManagedThreadId();
    static std::string CurrentName();
    static void SetCurrentName(std::string name);

    // Main-thread identity. Until RecordMainThread is called, the main thread is the one that
    // initialised the process's statics (the thread that runs main).
    static void RecordMainThread();
    static bool IsMainThread();
    static int MainManagedThreadId();

    // The full name registered for a managed id, or empty when unknown.
    static std::string NameOf(int managedThreadId);

    struct State;

private:
    std::shared_ptr<State> _state;
};

}  // namespace engine
