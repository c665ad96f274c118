/*
 * Stores a play's playables as nodes in one vector and hands out Playable handles that hold a
 * graph pointer and an index. CreatePlayable appends nodes, Connect records a source's index in a
 * destination's input slot, and the Playable accessors reach their node through At, which throws
 * on a bad index. Nodes are not removed singly, so an index keeps its meaning until the graph is
 * destroyed.
 */
#include "engine/anim/timeline/PlayableGraph.h"

#include <string>

#include "engine/anim/timeline/PlayableBehaviour.h"
#include "engine/base/Exceptions.h"

namespace engine {

PlayableGraph::PlayableGraph(PlayableDirector* director, GameObject* owner)
    : _director(director), _owner(owner) {}

// The callbacks run before the node vector is torn down, so each behaviour can still read its own
// node and its inputs through the handle. Nodes go in creation order, and those without a
// behaviour are skipped.
PlayableGraph::~PlayableGraph() {
    _destroying = true;
    for (int i = 0; i < static_cast<int>(_nodes.size()); ++i) {
        if (_nodes[i].behaviour) {
            _nodes[i].behaviour->OnPlayableDestroy(Playable(this, i));
        }
    }
}

Playable PlayableGraph::CreatePlayable(std::unique_ptr<PlayableBehaviour> behaviour, int inputCount) {
    if (inputCount < 0) {
        throw ArgumentOutOfRangeException("inputCount");
    }
    Node node;
    node.behaviour = std::move(behaviour);
    node.inputs.resize(static_cast<std::size_t>(inputCount));
    _nodes.push_back(std::move(node));
    // The handle is made after the push because its index is the last slot: the third node gets
    // index 2.
    const Playable playable(this, static_cast<int>(_nodes.size()) - 1);
    // The raw pointer stays good even if the callback adds nodes and the vector reallocates, since
    // the behaviour lives on the heap and only its unique_ptr moves.
    if (PlayableBehaviour* created = _nodes.back().behaviour.get()) {
        created->OnPlayableCreate(playable);
    }
    return playable;
}

void PlayableGraph::Connect(Playable source, Playable destination, int inputIndex, float weight) {
    if (inputIndex < 0) {
        throw ArgumentOutOfRangeException("inputIndex");
    }
    Node& target = At(destination.Index());
    // Called only for its check: an invalid source throws before the inputs are changed.
    At(source.Index());
    if (static_cast<std::size_t>(inputIndex) >= target.inputs.size()) {
        // Connecting at index 3 to a node with one input grows it to four; slots 1 and 2 stay
        // empty, with node -1 and weight 0.
        target.inputs.resize(static_cast<std::size_t>(inputIndex) + 1);
    }
    // Replaces whatever the slot held, including a weight set earlier.
    target.inputs[static_cast<std::size_t>(inputIndex)] = Input{source.Index(), weight};
}

PlayableGraph::Node& PlayableGraph::At(int index) {
    if (index < 0 || index >= static_cast<int>(_nodes.size())) {
        throw InvalidOperationException("The playable is not valid.");
    }
    return _nodes[static_cast<std::size_t>(index)];
}

const PlayableGraph::Node& PlayableGraph::At(int index) const {
    // The cast lets both overloads share one range check; the other one modifies nothing.
    return const_cast<PlayableGraph*>(this)->At(index);
}

// --- Playable ------------------------------------------------------------------------------------

bool Playable::IsValid() const noexcept {
    return _graph != nullptr && _index >= 0 && _index < _graph->PlayableCount();
}

PlayableGraph& Playable::GetGraph() const {
    if (_graph == nullptr) {
        throw InvalidOperationException("The playable is not valid.");
    }
    return *_graph;
}

int Playable::GetInputCount() const {
    return static_cast<int>(GetGraph().At(_index).inputs.size());
}

Playable Playable::GetInput(int inputIndex) const {
    const auto& inputs = GetGraph().At(_index).inputs;
    if (inputIndex < 0 || inputIndex >= static_cast<int>(inputs.size())) {
        throw ArgumentOutOfRangeException("inputIndex");
    }
    const int node = inputs[static_cast<std::size_t>(inputIndex)].node;
    // An empty slot is not an error: it yields a default handle, while an index out of range
    // throws.
    return node < 0 ? Playable() : Playable(_graph, node);
}

float Playable::GetInputWeight(int inputIndex) const {
    const auto& inputs = GetGraph().At(_index).inputs;
    if (inputIndex < 0 || inputIndex >= static_cast<int>(inputs.size())) {
        throw ArgumentOutOfRangeException("inputIndex");
    }
    return inputs[static_cast<std::size_t>(inputIndex)].weight;
}

void Playable::SetInputWeight(int inputIndex, float weight) {
    auto& inputs = GetGraph().At(_index).inputs;
    if (inputIndex < 0 || inputIndex >= static_cast<int>(inputs.size())) {
        throw ArgumentOutOfRangeException("inputIndex");
    }
    inputs[static_cast<std::size_t>(inputIndex)].weight = weight;
}

double Playable::GetTime() const {
    return GetGraph().At(_index).time;
}
void Playable::SetTime(double time) {
    GetGraph().At(_index).time = time;
}
double Playable::GetSpeed() const {
    return GetGraph().At(_index).speed;
}
void Playable::SetSpeed(double speed) {
    GetGraph().At(_index).speed = speed;
}
double Playable::GetDuration() const {
    return GetGraph().At(_index).duration;
}
void Playable::SetDuration(double duration) {
    GetGraph().At(_index).duration = duration;
}
PlayState Playable::GetPlayState() const {
    return GetGraph().At(_index).state;
}
PlayableBehaviour* Playable::GetBehaviour() const {
    return GetGraph().At(_index).behaviour.get();
}

}  // namespace engine
