#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/FrameHookOrder.h"
#include "engine/scene/FramePhase.h"

namespace engine {

// Keeps a frame hook registered; unregisters it when reset or destroyed. Move-only.
class FrameHookToken {
public:
    FrameHookToken() = default;
    ~FrameHookToken() { Reset(); }
    FrameHookToken(FrameHookToken&& other) noexcept : _id(other._id) { other._id = 0; }
    FrameHookToken& operator=(FrameHookToken&& other) noexcept;
    FrameHookToken(const FrameHookToken&) = delete;
    FrameHookToken& operator=(const FrameHookToken&) = delete;

    explicit operator bool() const noexcept { return _id != 0; }
    void Reset();
    // Keeps the hook for the life of the process (the token no longer owns it).
    void Release() noexcept { _id = 0; }

private:
    friend class FrameHooks;
    explicit FrameHookToken(std::uint64_t id) : _id(id) {}
    std::uint64_t _id = 0;
};

// The registry of work the frame driver runs in each slot of the frame (see FramePhase). Within a
// slot, callbacks run by ascending order, then by registration; the built-in component dispatch of
// a slot has order 0, so register below 0 to run before it and above 0 to run after it. The engine's
// own orders are named in FrameHookOrder.h. An
// exception escaping a callback is caught and logged with the hook's name, and the slot goes on.
// A hook added while its slot runs first runs the next time the slot runs; one removed while its
// slot runs is not called again. Main thread only. The registry belongs to the current
// engine::Engine (EngineModule); hook ids are unique in the process, so a token kept past its engine
// removes nothing from a later one.
class FrameHooks {
public:
    [[nodiscard]] static FrameHookToken Add(FramePhase phase, int order, std::string name,
                                            std::function<void()> callback);
    static bool Remove(FrameHookToken& token) {
        const bool had = static_cast<bool>(token);
        token.Reset();
        return had;
    }
    // Number of hooks registered in the slot, the built-in one included.
    static std::size_t Count(FramePhase phase);

    // Runs every hook of the slot once. Used by the frame driver.
    static void Run(FramePhase phase);

    // True the first time it is asked for `key` in the current engine: a module that installs its
    // hooks from the engine's constructor and again at first use installs them once.
    static bool InstallOnce(std::string_view key);
    static bool IsInstalled(std::string_view key);

    struct State;

private:
    friend class FrameHookToken;
    friend class FrameDriver;
    static void RemoveById(std::uint64_t id);
    static void AddBuiltIn(FramePhase phase, std::string name, std::function<void()> callback);
};

}  // namespace engine
