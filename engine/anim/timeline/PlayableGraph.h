#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "engine/anim/timeline/PlayState.h"
#include "engine/anim/timeline/Playable.h"

namespace engine {

class PlayableBehaviour;
class PlayableDirector;
class GameObject;

// The playables built for one play of a timeline: nodes with their behaviours, inputs and weights,
// local times and speeds. The director owns it from the build to Stop (or the next rebuild); the
// handles it gives out are indices into it. Not copyable.
class PlayableGraph {
public:
    static constexpr double InfiniteDuration = std::numeric_limits<double>::infinity();

    explicit PlayableGraph(PlayableDirector* director = nullptr, GameObject* owner = nullptr);
    ~PlayableGraph();
    PlayableGraph(const PlayableGraph&) = delete;
    PlayableGraph& operator=(const PlayableGraph&) = delete;

    // A new node with `inputCount` empty inputs; behaviour may be null (a plain mixer). The
    // behaviour's OnPlayableCreate runs before this returns.
    Playable CreatePlayable(std::unique_ptr<PlayableBehaviour> behaviour, int inputCount = 0);
    // Puts source at input `inputIndex` of destination (growing the inputs when needed).
    void Connect(Playable source, Playable destination, int inputIndex, float weight = 0.0f);

    // The director playing this graph (nullptr for a graph built outside one) and its game object.
    PlayableDirector* GetDirector() const noexcept { return _director; }
    GameObject* GetOwner() const noexcept { return _owner; }
    int PlayableCount() const noexcept { return static_cast<int>(_nodes.size()); }

private:
    friend class Playable;
    friend class PlayableDirector;

    struct Input {
        int node = -1;
        float weight = 0.0f;
    };
    struct Node {
        std::unique_ptr<PlayableBehaviour> behaviour;
        std::vector<Input> inputs;
        double time = 0.0;
        double speed = 1.0;
        double duration = InfiniteDuration;
        PlayState state = PlayState::Paused;
    };

    Node& At(int index);
    const Node& At(int index) const;

    PlayableDirector* _director;
    GameObject* _owner;
    std::vector<Node> _nodes;
    bool _destroying = false;
};

}  // namespace engine
