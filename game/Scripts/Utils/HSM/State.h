#pragma once

#include <exception>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "game/Scripts/Utils/HSM/Transition.h"

namespace Utils::HSM {

class StateMachine;

// An event of the hierarchy: the type that names it, or none.
using EventType = std::optional<std::type_index>;

// A state of a hierarchical state machine (a machine is itself a state, so machines nest). While
// current it may run asynchronous work (DoWork), which is told through its cancellation token when the
// state is left; each stay gets a fresh token. Transitions leave it on events, which enter the
// hierarchy at the top machine (DoTransition). Main thread; the machine above owns its states.
class State {
public:
    using Transition = Qel::Game::Weapons::Common::HSM::Transition;

    virtual ~State() {
        // A state destroyed while current tells its work to stop; its exit hook does not run.
        if (isInThisState && cancellationTokenSource) {
            cancellationTokenSource->Cancel();
        }
    }

    virtual void Initialize(StateMachine* parent_) { parent = parent_; }
    // A plain state never consumes an event.
    virtual bool TryTransition(EventType /*eventId*/) { return false; }

    // Edges must be added before the enclosing machine is set up.
    void AddTransition(std::type_index transitionEvent, State* to) {
        Transitions.emplace_back(transitionEvent, this, to);
    }
    template <class T>
    void AddTransition(State* to) {
        AddTransition(std::type_index(typeid(T)), to);
    }

    // Raises the event at the top of the hierarchy.
    void DoTransition(EventType eventId);
    template <class T>
    void DoTransition() {
        DoTransition(std::type_index(typeid(T)));
    }

    void Enter() {
        cancellationTokenSource.emplace();
        isInThisState = true;
        OnEnter();
        WatchWork(DoWork()).Forget("HSM state work");
    }

    void Exit() {
        isInThisState = false;
        if (cancellationTokenSource) {
            cancellationTokenSource->Cancel();
        }
        OnExit();
    }

    bool IsInThisState() const { return isInThisState; }
    StateMachine* Parent() const { return parent; }
    const std::vector<Transition>& GetTransitions() const { return Transitions; }

protected:
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    virtual void OnEnter() {}
    virtual engine::Task<void> DoWork() { return engine::Task<void>::CompletedTask(); }
    virtual void OnExit() {}

    // The token of the current stay (never cancelled before the first entry).
    engine::CancellationToken Token() const {
        return cancellationTokenSource ? cancellationTokenSource->Token() : engine::CancellationToken::None();
    }

    // Where DoTransition starts climbing: the parent for a state, the machine itself for a machine.
    virtual StateMachine* ClimbStart();

    std::vector<Transition> Transitions;
    std::optional<engine::CancellationTokenSource> cancellationTokenSource;
    StateMachine* parent = nullptr;
    bool isInThisState = false;

private:
    // A failure of the work is logged and goes no further; a cancelled work simply stopped.
    static engine::Task<void> WatchWork(engine::Task<void> work) {
        try {
            co_await work;
        } catch (const engine::OperationCanceledException&) {
        } catch (...) {
            engine::Log::Exception(std::current_exception(), "HSM");
        }
    }
};

}  // namespace Utils::HSM

// The machine completes the climbing operations declared above.
#include "game/Scripts/Utils/HSM/StateMachine.h"
