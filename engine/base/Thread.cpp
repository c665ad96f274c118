/*
 * Runs a callable on a std::thread and tracks it through a State shared by the Thread object and
 * the running thread. Start gives the new thread its id, name and priority, runs the body, then
 * marks the state finished, which Join and IsAlive look at. Each State has its own mutex. Full
 * names sit in one process-wide registry with a second mutex, which may be taken while a State's
 * mutex is held, but not the other way round.
 */
#include "engine/base/Thread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/base/Exceptions.h"

namespace engine {

namespace {

// Used by both the Thread constructor and CurrentId, so started and foreign threads draw ids from
// one sequence. Constant-initialised, hence ready before mainRecorded runs.
std::atomic<int> nextManagedId{1};
std::atomic<int> mainManagedId{0};

struct NameRegistry {
    std::mutex mutex;
    std::unordered_map<int, std::string> names;
};

NameRegistry& Names() {
    // Built on first use, so a call made during static initialisation finds it ready.
    static NameRegistry registry;
    return registry;
}

thread_local int currentManagedId = 0;
// State of the Thread object running on this thread, when it was started through Thread.
thread_local Thread::State* currentState = nullptr;

int CurrentId() {
    // 0 means no id yet. A thread started through Thread has its id set before the body runs;
    // others draw one on first request.
    if (currentManagedId == 0) {
        currentManagedId = nextManagedId.fetch_add(1);
    }
    return currentManagedId;
}

void RegisterName(int id, const std::string& name) {
    auto& registry = Names();
    std::lock_guard lock(registry.mutex);
    registry.names[id] = name;
}

void ForgetName(int id) {
    auto& registry = Names();
    std::lock_guard lock(registry.mutex);
    registry.names.erase(id);
}

void SetOsName(const std::string& name) {
    // The kernel keeps 15 bytes; cut on a UTF-8 character boundary.
    std::size_t length = std::min<std::size_t>(name.size(), 15);
    // Steps back while the first dropped byte is a continuation byte. With 14 ASCII letters and a
    // two-byte character, name[15] is one, so the cut moves from 15 to 14 and drops the whole
    // character.
    while (length > 0 && length < name.size() && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) {
        --length;
    }
    pthread_setname_np(pthread_self(), name.substr(0, length).c_str());
}

int NiceOf(ThreadPriority priority) {
    switch (priority) {
        case ThreadPriority::Lowest:
            return 10;
        case ThreadPriority::BelowNormal:
            return 5;
        case ThreadPriority::Normal:
            return 0;
        case ThreadPriority::AboveNormal:
            return -5;
        case ThreadPriority::Highest:
            return -10;
    }
    return 0;
}

// Records the main thread at static initialisation, which runs on the process's first thread.
[[maybe_unused]] const bool mainRecorded = [] {
    mainManagedId.store(CurrentId());
    return true;
}();

}  // namespace

// mutex guards the flags, name, priority and osId once the thread runs. managedId is fixed by the
// constructor and read without it.
struct Thread::State {
    std::mutex mutex;
    std::condition_variable finishedChanged;
    std::function<void()> body;
    std::string name;
    ThreadPriority priority = ThreadPriority::Normal;
    bool background = false;
    bool started = false;
    bool finished = false;
    pid_t osId = 0;
    int managedId = 0;
    std::thread thread;
};

Thread::Thread(std::function<void()> body, std::string name) : _state(std::make_shared<State>()) {
    if (!body) {
        throw ArgumentNullException("start");
    }
    _state->body = std::move(body);
    _state->name = std::move(name);
    _state->managedId = nextManagedId.fetch_add(1);
}

Thread::~Thread() {
    if (!_state->thread.joinable()) {
        return;
    }
    // A thread that destroys its own Thread object has to detach, because it cannot join itself.
    if (_state->background || _state->thread.get_id() == std::this_thread::get_id()) {
        _state->thread.detach();
    } else {
        _state->thread.join();
    }
}

void Thread::Start() {
    // Held until the std::thread is stored. The new thread needs this mutex before it reaches the
    // body, so the body cannot run while _state->thread is still being assigned.
    std::lock_guard lock(_state->mutex);
    if (_state->started) {
        throw InvalidOperationException("Thread is running or terminated; it cannot restart.");
    }
    _state->started = true;
    // The thread keeps its own reference to the state, so a detached background thread outlives us safely.
    _state->thread = std::thread([state = _state] {
        currentManagedId = state->managedId;
        currentState = state.get();
        std::string name;
        ThreadPriority priority;
        {
            // Copied out and released before the body runs, since the body may call
            // SetCurrentName, which locks this same non-recursive mutex.
            std::lock_guard inner(state->mutex);
            state->osId = static_cast<pid_t>(::syscall(SYS_gettid));
            name = state->name;
            priority = state->priority;
        }
        if (!name.empty()) {
            RegisterName(state->managedId, name);
            SetOsName(name);
        }
        if (priority != ThreadPriority::Normal) {
            ::setpriority(PRIO_PROCESS, static_cast<id_t>(state->osId), NiceOf(priority));
        }
        auto finish = [&state] {
            ForgetName(state->managedId);
            std::lock_guard inner(state->mutex);
            state->finished = true;
            state->finishedChanged.notify_all();
        };
        try {
            state->body();
        } catch (...) {
            finish();
            throw;  // an escaping error ends the process, as an unhandled thread error does
        }
        finish();
    });
}

void Thread::Join() {
    if (_state->thread.get_id() == std::this_thread::get_id()) {
        throw InvalidOperationException("A thread cannot join itself.");
    }
    {
        std::unique_lock lock(_state->mutex);
        if (!_state->started) {
            throw InvalidOperationException("Thread has not been started.");
        }
        _state->finishedChanged.wait(lock, [this] { return _state->finished; });
    }
    // finished is set while the thread is still on its way out, so the std::thread is joined too.
    // After an earlier Join it is no longer joinable and this is skipped.
    if (_state->thread.joinable()) {
        _state->thread.join();
    }
}

bool Thread::Join(std::chrono::milliseconds timeout) {
    {
        std::unique_lock lock(_state->mutex);
        if (!_state->started) {
            throw InvalidOperationException("Thread has not been started.");
        }
        if (!_state->finishedChanged.wait_for(lock, timeout, [this] { return _state->finished; })) {
            return false;
        }
    }
    // finished is already set, so this only collects the std::thread.
    Join();
    return true;
}

bool Thread::IsAlive() const {
    std::lock_guard lock(_state->mutex);
    return _state->started && !_state->finished;
}

bool Thread::IsBackground() const {
    std::lock_guard lock(_state->mutex);
    return _state->background;
}

void Thread::SetIsBackground(bool background) {
    std::lock_guard lock(_state->mutex);
    _state->background = background;
}

ThreadPriority Thread::Priority() const {
    std::lock_guard lock(_state->mutex);
    return _state->priority;
}

void Thread::SetPriority(ThreadPriority priority) {
    std::lock_guard lock(_state->mutex);
    _state->priority = priority;
    // osId is 0 until the thread records it, and setpriority takes 0 as the caller; until then the
    // value is just stored for Start's thread to read. After the finish, the kernel may give the
    // id to another thread.
    if (_state->osId != 0 && !_state->finished) {
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(_state->osId), NiceOf(priority));
    }
}

std::string Thread::Name() const {
    std::lock_guard lock(_state->mutex);
    return _state->name;
}

void Thread::SetName(std::string name) {
    std::lock_guard lock(_state->mutex);
    _state->name = name;
    // Before Start only the state changes, and the new thread registers the name itself. SetOsName
    // is not called here because it renames the calling thread, which need not be this one.
    if (_state->started && !_state->finished) {
        RegisterName(_state->managedId, name);
    }
}

int Thread::ManagedThreadId() const {
    return _state->managedId;
}

int Thread::CurrentManagedThreadId() {
    return CurrentId();
}

std::string Thread::CurrentName() {
    return NameOf(CurrentId());
}

void Thread::SetCurrentName(std::string name) {
    // Null on threads not started through Thread; for them the registry holds the only full copy.
    if (currentState != nullptr) {
        std::lock_guard lock(currentState->mutex);
        currentState->name = name;
    }
    RegisterName(CurrentId(), name);
    SetOsName(name);
}

void Thread::RecordMainThread() {
    mainManagedId.store(CurrentId());
}

bool Thread::IsMainThread() {
    return mainManagedId.load() == CurrentId();
}

int Thread::MainManagedThreadId() {
    return mainManagedId.load();
}

std::string Thread::NameOf(int managedThreadId) {
    auto& registry = Names();
    std::lock_guard lock(registry.mutex);
    auto it = registry.names.find(managedThreadId);
    return it == registry.names.end() ? std::string() : it->second;
}

}  // namespace engine
