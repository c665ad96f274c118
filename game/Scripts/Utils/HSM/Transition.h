#pragma once

#include <typeindex>

namespace Utils::HSM {
class State;
}

namespace Qel::Game::Weapons::Common::HSM {

// One edge of a hierarchical state machine: on the event (a type), from one state to another.
class Transition {
public:
    Transition(std::type_index transitionEvent, ::Utils::HSM::State* from, ::Utils::HSM::State* to)
        : _event(transitionEvent), _to(to), _from(from) {}

    std::type_index Event() const { return _event; }
    ::Utils::HSM::State* To() const { return _to; }
    ::Utils::HSM::State* From() const { return _from; }

    // The same event between the very same states.
    bool operator==(const Transition& other) const {
        return _to == other._to && _from == other._from && _event == other._event;
    }

private:
    std::type_index _event;
    ::Utils::HSM::State* _to;
    ::Utils::HSM::State* _from;
};

}  // namespace Qel::Game::Weapons::Common::HSM
