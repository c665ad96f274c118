#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/timeline/Marker.h"
#include "engine/anim/timeline/Playable.h"
#include "engine/anim/timeline/TimelineClip.h"

namespace engine {

class GameObject;
class PlayableGraph;
class TimelineAsset;

// A track of a timeline: its clips (in time order as authored), its markers, and the mixer it makes
// when a director builds the graph. The base mixer is a plain playable without a behaviour; game
// tracks override CreateTrackMixer to return ScriptPlayable<TheirMixer>::Create(graph, template,
// inputCount). The object a director binds to the track is handed to the mixer's ProcessFrame and
// to the clips' ProcessFrame. Tracks are owned by their timeline (shared_ptr), never by a director.
class TrackAsset {
public:
    virtual ~TrackAsset() = default;

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    bool Muted() const noexcept { return _muted; }
    void SetMuted(bool muted) { _muted = muted; }
    TimelineAsset* Timeline() const noexcept { return _timeline; }

    // --- Clips -----------------------------------------------------------------------------------
    const std::vector<std::unique_ptr<TimelineClip>>& Clips() const noexcept { return _clips; }
    // Adds a clip at [start, start + duration); a negative duration takes the asset's own length
    // (0 when it has none).
    TimelineClip& AddClip(std::shared_ptr<PlayableAsset> asset, double start, double duration = -1.0);
    // The latest clip end (0 without clips).
    double ClipsEnd() const;

    // --- Markers ---------------------------------------------------------------------------------
    const std::vector<std::shared_ptr<Marker>>& Markers() const noexcept { return _markers; }
    template <class T>
    std::shared_ptr<T> AddMarker(std::shared_ptr<T> marker, double time) {
        AddMarkerUntyped(marker, time);
        return marker;
    }
    template <class T, class... Args>
    std::shared_ptr<T> CreateMarker(double time, Args&&... args) {
        return AddMarker(std::make_shared<T>(std::forward<Args>(args)...), time);
    }

    // --- Graph building (called by the director) -------------------------------------------------
    // The mixer of the track with one input per clip; owner is the director's game object.
    virtual Playable CreateTrackMixer(PlayableGraph& graph, GameObject& owner, int inputCount);
    // The playable of one clip; the base asks the clip's asset (a clip without one gets a plain
    // playable).
    virtual Playable CreateClipPlayable(PlayableGraph& graph, GameObject& owner, TimelineClip& clip);

protected:
    TrackAsset() = default;

private:
    friend class TimelineAsset;
    void AddMarkerUntyped(const std::shared_ptr<Marker>& marker, double time);

    std::string _name;
    bool _muted = false;
    TimelineAsset* _timeline = nullptr;
    std::vector<std::unique_ptr<TimelineClip>> _clips;
    std::vector<std::shared_ptr<Marker>> _markers;
};

}  // namespace engine
