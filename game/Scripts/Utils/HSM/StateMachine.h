#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Type.h"
#include "game/Scripts/Utils/HSM/State.h"

namespace Utils::HSM {

// A state made of states: it enters its current child when entered, exits it when exited, and on an
// event lets the deepest level that has a matching transition out of its current child perform it.
// An event no level handles changes nothing. A concrete machine fills States (the first is the initial
// state) and the children's transitions, then the top machine is initialised once and entered.
class StateMachine : public State {
public:
    using TransitionEdge = Qel::Game::Weapons::Common::HSM::Transition;
    // The state's own edges (AddTransition<T>(to)) next to the machine's registration of an edge.
    using State::AddTransition;

    // Sets up this machine and, recursively, every nested one.
    void Initialize(StateMachine* parent_) override {
        Setup();
        parent = parent_;
        for (const auto& state : States) {
            state->Initialize(this);
        }
    }

    // True when this level or one below consumed the event; each level consumes it at most once.
    bool TryTransition(EventType eventId) override {
        if (CurrentState != nullptr && CurrentState->TryTransition(eventId)) {
            return true;
        }
        const TransitionEdge* found = nullptr;
        if (eventId && ContainsTransition(*eventId, CurrentState, found)) {
            Transition(*found);
            return true;
        }
        return false;
    }

    void AddTransition(const TransitionEdge& transition) {
        auto& list = eventTransitions[transition.Event()];
        if (list.empty()) {
            list.reserve(3);
        }
        for (const auto& existing : list) {
            if (existing == transition) {
                engine::Log::Info(engine::Format("Transition exists for event {0} from {1} to {2}",
                                                 engine::DisplayNameOf(transition.Event()),
                                                 Name(transition.From()), Name(transition.To())));
                return;
            }
        }
        list.push_back(transition);
    }

    // The first transition for the event, in registration order, out of `from` (or from anywhere).
    bool ContainsTransition(std::type_index eventId, State* from, const TransitionEdge*& transition) const {
        transition = nullptr;
        const auto it = eventTransitions.find(eventId);
        if (it == eventTransitions.end()) {
            return false;
        }
        for (const auto& candidate : it->second) {
            if (candidate.From() == from || candidate.From() == nullptr) {
                transition = &candidate;
                return true;
            }
        }
        return false;
    }

    // The old child exits completely before the new one enters.
    void Transition(const TransitionEdge& transition) {
        CurrentState->Exit();
        CurrentState = transition.To();
        CurrentState->Enter();
    }

    State* GetCurrentState() const { return CurrentState; }

protected:
    StateMachine() = default;

    virtual void Setup() {
        if (States.empty()) {
            throw engine::NotImplementedException("This State Machine needs event comparer and states!");
        }
        eventTransitions.clear();
        eventTransitions.reserve(10);
        for (const auto& state : States) {
            for (const auto& transition : state->GetTransitions()) {
                AddTransition(transition);
            }
        }
        CurrentState = States[0].get();
    }
    virtual void Start() {}

    void OnEnter() override { CurrentState->Enter(); }
    engine::Task<void> DoWork() override { return engine::Task<void>::CompletedTask(); }
    void OnExit() override { CurrentState->Exit(); }

    StateMachine* ClimbStart() override { return this; }

    State* CurrentState = nullptr;
    std::vector<std::unique_ptr<State>> States;

private:
    static std::string Name(const State* state) {
        return state != nullptr ? engine::DisplayNameOf(typeid(*state)) : std::string();
    }

    std::unordered_map<std::type_index, std::vector<TransitionEdge>> eventTransitions;
};

inline StateMachine* State::ClimbStart() {
    return parent;
}

inline void State::DoTransition(EventType eventId) {
    StateMachine* top = ClimbStart();
    if (top == nullptr) {
        return;
    }
    while (top->Parent() != nullptr) {
        top = top->Parent();
    }
    top->TryTransition(eventId);
}

}  // namespace Utils::HSM
