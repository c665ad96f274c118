/*
 * Keeps an ordered list of callbacks for each frame slot and runs them on request. Add places a
 * hook by its order and returns a token whose Reset removes it again through RemoveById. While a
 * slot runs its list must not move, so additions wait in a second list and removals only set a
 * mark; Settle applies both when the outermost Run of that slot ends. The slots belong to the
 * current engine, while the id counter is shared by the whole process.
 */
#include "engine/scene/FrameHooks.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "engine/scene/EngineModuleImpl.h"
#include "engine/scene/GuardedCall.h"

namespace engine {

std::string_view FramePhaseName(FramePhase phase) noexcept {
    // The names follow the order of the enumerators, so a new phase needs its name at the same
    // position. Count itself falls outside the array and gives "Unknown".
    static constexpr std::array<std::string_view, static_cast<std::size_t>(FramePhase::Count)> names = {
        "FrameBegin", "Input",       "FixedStep", "PhysicsStep", "PhysicsEvents", "AfterFixedStep", "Start",
        "Update",     "AfterUpdate", "Animation", "LateUpdate",  "Destruction",   "EndOfFrame",     "Render",
    };
    const auto index = static_cast<std::size_t>(phase);
    return index < names.size() ? names[index] : std::string_view("Unknown");
}

namespace {

struct Hook {
    std::uint64_t id;
    int order;
    std::string name;
    std::function<void()> callback;
    bool removed = false;
};

struct Slot {
    std::vector<Hook> hooks;
    std::vector<Hook> added;  // registered while the slot runs
    // A count and not a flag, because a callback may run the same slot again; the inner Run then
    // leaves the lists alone.
    int running = 0;
    bool dirty = false;
};

// Process-wide, so ids never repeat across engines.
std::uint64_t lastHookId = 0;

void Insert(std::vector<Hook>& hooks, Hook hook) {
    // The upper bound puts a hook behind those of equal order: with orders 0, 10, 10, 20, a new 10
    // lands at index 3, which keeps ties in registration order.
    auto at = std::upper_bound(hooks.begin(), hooks.end(), hook.order,
                               [](int order, const Hook& other) { return order < other.order; });
    hooks.insert(at, std::move(hook));
}

void Settle(Slot& slot) {
    if (slot.running > 0) {
        return;
    }
    if (slot.dirty) {
        std::erase_if(slot.hooks, [](const Hook& hook) { return hook.removed; });
        slot.dirty = false;
    }
    if (!slot.added.empty()) {
        auto added = std::move(slot.added);
        slot.added.clear();
        for (Hook& hook : added) {
            // A hook can be added and removed during the same run; it is dropped here without ever
            // being called.
            if (!hook.removed) {
                Insert(slot.hooks, std::move(hook));
            }
        }
    }
}

}  // namespace

struct FrameHooks::State {
    std::array<Slot, static_cast<std::size_t>(FramePhase::Count)> slots;
    // The transparent comparison lets IsInstalled look up a string_view without building a string.
    std::set<std::string, std::less<>> installed;
};

}  // namespace engine

ENGINE_DEFINE_MODULE(engine::FrameHooks::State);

namespace engine {

namespace {

FrameHooks::State& Hooks() {
    return EngineModule<FrameHooks::State>::Require();
}

}  // namespace

FrameHookToken& FrameHookToken::operator=(FrameHookToken&& other) noexcept {
    if (this != &other) {
        // Gives up the hook this token already holds before taking the other's id. The other is
        // then zeroed, so only one token can remove the hook.
        Reset();
        _id = other._id;
        other._id = 0;
    }
    return *this;
}

void FrameHookToken::Reset() {
    if (_id != 0) {
        FrameHooks::RemoveById(_id);
        _id = 0;
    }
}

FrameHookToken FrameHooks::Add(FramePhase phase, int order, std::string name,
                               std::function<void()> callback) {
    Slot& slot = Hooks().slots[static_cast<std::size_t>(phase)];
    // The counter is raised before use, so ids start at 1 and 0 can stand for an empty token.
    Hook hook{++lastHookId, order, std::move(name), std::move(callback)};
    const std::uint64_t id = hook.id;
    if (slot.running > 0) {
        // A hook added to its own slot from a callback is first called in the next Run after the
        // slot has become idle.
        slot.added.push_back(std::move(hook));
    } else {
        Insert(slot.hooks, std::move(hook));
    }
    return FrameHookToken(id);
}

void FrameHooks::AddBuiltIn(FramePhase phase, std::string name, std::function<void()> callback) {
    FrameHookToken token = Add(phase, 0, std::move(name), std::move(callback));
    token.Release();
}

void FrameHooks::RemoveById(std::uint64_t id) {
    // A token kept past its engine (or held by a static) has nothing left to remove.
    State* registry = EngineModule<State>::Current();
    if (registry == nullptr) {
        return;
    }
    for (Slot& slot : registry->slots) {
        for (std::vector<Hook>* list : {&slot.hooks, &slot.added}) {
            for (Hook& hook : *list) {
                if (hook.id == id && !hook.removed) {
                    // The callback itself stays until the slot is idle: it may be the one running.
                    hook.removed = true;
                    slot.dirty = true;
                    // Erases the hook at once in an idle slot and does nothing in a running one.
                    // The list may have changed afterwards, so the loops must end here.
                    Settle(slot);
                    return;
                }
            }
        }
    }
}

std::size_t FrameHooks::Count(FramePhase phase) {
    const Slot& slot = Hooks().slots[static_cast<std::size_t>(phase)];
    std::size_t count = 0;
    // Waiting hooks count too, so the number is right even when asked from inside a running slot.
    for (const std::vector<Hook>* list : {&slot.hooks, &slot.added}) {
        count += static_cast<std::size_t>(
            std::count_if(list->begin(), list->end(), [](const Hook& hook) { return !hook.removed; }));
    }
    return count;
}

void FrameHooks::Run(FramePhase phase) {
    Slot& slot = Hooks().slots[static_cast<std::size_t>(phase)];
    ++slot.running;
    // By index: the vector only grows through `added`, which is merged once the slot is idle.
    for (std::size_t i = 0; i < slot.hooks.size(); ++i) {
        if (slot.hooks[i].removed) {
            continue;
        }
        // Stable while the slot runs: additions wait in `added`, removals only mark.
        const Hook& hook = slot.hooks[i];
        GuardedCall::Invoke(hook.name, hook.callback);
    }
    --slot.running;
    Settle(slot);
}

bool FrameHooks::InstallOnce(std::string_view key) {
    // True only for the first call with a given key in this engine, which lets a caller do its
    // setup once.
    return Hooks().installed.emplace(key).second;
}

bool FrameHooks::IsInstalled(std::string_view key) {
    const auto& installed = Hooks().installed;
    return installed.find(key) != installed.end();
}

}  // namespace engine
