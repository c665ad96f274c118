#pragma once

#include <memory>
#include <type_traits>

#include "engine/anim/timeline/PlayableBehaviour.h"
#include "engine/anim/timeline/PlayableGraph.h"

namespace engine {

// Makes playables around behaviours of type T: a fresh one, or a copy of a template (the usual way
// a clip or track asset makes its playable from the behaviour edited on it).
template <class T>
requires std::is_base_of_v<PlayableBehaviour, T>
class ScriptPlayable {
public:
    static Playable Create(PlayableGraph& graph, int inputCount = 0) {
        return graph.CreatePlayable(std::make_unique<T>(), inputCount);
    }
    static Playable Create(PlayableGraph& graph, const T& templateBehaviour, int inputCount = 0) {
        return graph.CreatePlayable(templateBehaviour.Clone(), inputCount);
    }
    static Playable Create(PlayableGraph& graph, std::unique_ptr<T> behaviour, int inputCount = 0) {
        return graph.CreatePlayable(std::move(behaviour), inputCount);
    }
};

}  // namespace engine
