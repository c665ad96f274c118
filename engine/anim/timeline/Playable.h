#pragma once

#include <cstdint>

#include "engine/anim/timeline/PlayState.h"

namespace engine {

class PlayableGraph;
class PlayableBehaviour;

// A handle to one node of a PlayableGraph: a clip playable, a track mixer or any script playable.
// It is valid while its graph lives (the director destroys the graph at Stop or on a rebuild), so
// keep it only within a callback; IsValid answers false for a default handle.
class Playable {
public:
    Playable() = default;
    Playable(PlayableGraph* graph, int index) : _graph(graph), _index(index) {}

    static Playable Null() { return {}; }
    bool IsValid() const noexcept;
    bool IsNull() const noexcept { return !IsValid(); }

    PlayableGraph& GetGraph() const;
    int Index() const noexcept { return _index; }

    int GetInputCount() const;
    Playable GetInput(int inputIndex) const;
    float GetInputWeight(int inputIndex) const;
    void SetInputWeight(int inputIndex, float weight);

    // Local time (seconds) of the playable, and its speed multiplier.
    double GetTime() const;
    void SetTime(double time);
    double GetSpeed() const;
    void SetSpeed(double speed);
    double GetDuration() const;
    void SetDuration(double duration);
    PlayState GetPlayState() const;

    PlayableBehaviour* GetBehaviour() const;
    template <class T>
    T* GetBehaviour() const {
        return dynamic_cast<T*>(GetBehaviour());
    }

    friend bool operator==(const Playable& a, const Playable& b) noexcept {
        return a._graph == b._graph && a._index == b._index;
    }

private:
    PlayableGraph* _graph = nullptr;
    int _index = -1;
};

}  // namespace engine
