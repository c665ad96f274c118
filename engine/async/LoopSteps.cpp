/*
 * Keeps a pair of step lists per loop timing and polls the steps once per pass. Add puts a step
 * into `incoming` under the mutex; Run moves those into `active` and then walks `active` with the
 * mutex released, so a running step may call Add without deadlock.
 */
#include "engine/async/LoopSteps.h"

#include <array>
#include <mutex>
#include <vector>

#include "engine/async/detail/AsyncRuntime.h"
#include "engine/scene/EngineModuleImpl.h"
#include "engine/scene/GuardedCall.h"

namespace engine {

namespace {

struct StepList {
    std::vector<LoopSteps::Step> active;
    std::vector<LoopSteps::Step> incoming;  // guarded by the registry mutex
};

struct StepRegistry {
    std::mutex mutex;
    // Indexed by the LoopTiming value, so LoopTimingCount must cover its highest enumerator.
    std::array<StepList, LoopTimingCount> lists;
};

}  // namespace

struct LoopSteps::State : StepRegistry {};

}  // namespace engine

ENGINE_DEFINE_MODULE(engine::LoopSteps::State);

namespace engine {

namespace {

StepRegistry& Steps() {
    return EngineModule<LoopSteps::State>::Require();
}

}  // namespace

void LoopSteps::Add(LoopTiming timing, Step step) {
    if (!step) {
        return;
    }
    detail::AsyncRuntime::EnsureInstalled();
    StepRegistry& r = Steps();
    std::lock_guard lock(r.mutex);
    r.lists[static_cast<std::size_t>(timing)].incoming.push_back(std::move(step));
}

std::size_t LoopSteps::Count(LoopTiming timing) {
    StepRegistry& r = Steps();
    std::lock_guard lock(r.mutex);
    const StepList& list = r.lists[static_cast<std::size_t>(timing)];
    return list.active.size() + list.incoming.size();
}

void LoopSteps::Run(LoopTiming timing) {
    StepRegistry& r = Steps();
    StepList& list = r.lists[static_cast<std::size_t>(timing)];
    {
        std::lock_guard lock(r.mutex);
        for (auto& step : list.incoming) {
            list.active.push_back(std::move(step));
        }
        list.incoming.clear();
    }
    // Steps added by a running step go to `incoming`, so `active` is stable during the walk.
    std::size_t kept = 0;
    // Compacts in place and keeps the order: if the second of three steps answers false, the third
    // moves to slot 1 and the resize cuts the list to two. `again` starts false, so a step that
    // throws before answering is dropped.
    for (std::size_t i = 0; i < list.active.size(); ++i) {
        bool again = false;
        GuardedCall::Invoke("LoopSteps", [&] { again = list.active[i](); });
        if (again) {
            if (kept != i) {
                list.active[kept] = std::move(list.active[i]);
            }
            ++kept;
        }
    }
    list.active.resize(kept);
}

void LoopSteps::Clear() {
    StepRegistry& r = Steps();
    // Declared outside the lock's scope so the steps are destroyed after the mutex is released;
    // the destructor of a captured object may then call Add.
    std::array<StepList, LoopTimingCount> dropped;
    {
        std::lock_guard lock(r.mutex);
        dropped.swap(r.lists);
    }
}

}  // namespace engine
