#pragma once

// The definitions behind EngineModule, for the one .cpp of each module that defines its state.

#include "engine/scene/EngineModule.h"

namespace engine {

template <class State>
EngineModule<State>::EngineModule() : _state(new State()), _previous(current) {
    current = _state.get();
}

template <class State>
EngineModule<State>::~EngineModule() {
    _state.reset();
    current = _previous;
}

}  // namespace engine

#define ENGINE_DEFINE_MODULE(StateType) template class ::engine::EngineModule<StateType>
