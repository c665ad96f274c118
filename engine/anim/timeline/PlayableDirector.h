#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/anim/timeline/FrameData.h"
#include "engine/anim/timeline/PlayState.h"
#include "engine/anim/timeline/Playable.h"
#include "engine/base/Event.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"

namespace engine {

class PlayableAsset;
class PlayableGraph;
class TimelineAsset;
class TrackAsset;
class TimelineClip;
class Marker;

// Plays one timeline on its game object: builds a fresh playable graph for each play (a mixer per
// track cloned from the track's template, a playable per clip cloned from the clip's template),
// advances its time in the animation phase of the frame, drives the behaviours' callbacks, and
// delivers markers as the playhead passes them. Game code binds tracks to scene objects with
// SetGenericBinding, then calls Play; SetTime + Evaluate show any frame while stopped or paused.
// Disabling the component (or deactivating its object) stops it.
class PlayableDirector : public ComponentT<PlayableDirector> {
public:
    PlayableDirector();
    PlayableDirector(const PlayableDirector& other);
    ~PlayableDirector() override;

    // --- The timeline ----------------------------------------------------------------------------
    const std::shared_ptr<PlayableAsset>& GetPlayableAsset() const noexcept { return _asset; }
    // The held asset as a timeline, or nullptr.
    TimelineAsset* GetTimelineAsset() const noexcept;
    // A different asset ends the current play (the Stopped event is raised when one was running).
    void SetPlayableAsset(std::shared_ptr<PlayableAsset> asset);

    // --- Bindings (kept across plays and asset changes; looked up every frame) --------------------
    void SetGenericBinding(const TrackAsset* track, ObjectRef object);
    Object* GetGenericBinding(const TrackAsset* track) const;
    void ClearGenericBinding(const TrackAsset* track);

    // --- Playback --------------------------------------------------------------------------------
    // Starts from the current time (builds the graph when there is none); resumes when paused;
    // nothing while playing or without an asset.
    void Play();
    void Play(std::shared_ptr<PlayableAsset> asset);
    void Play(std::shared_ptr<PlayableAsset> asset, DirectorWrapMode mode);
    // Ends the play: behaviours get their pause and graph stop, the graph is dropped, the time
    // goes back to the initial time and Stopped is raised. Nothing when already stopped.
    void Stop();
    void Pause();
    void Resume();
    PlayState State() const noexcept { return _state; }

    double GetTime() const noexcept { return _time; }
    // Jumps without delivering the markers in between; the next frame continues from there.
    void SetTime(double time);
    double Duration() const;
    double InitialTime() const noexcept { return _initialTime; }
    void SetInitialTime(double time) { _initialTime = time; }
    // Evaluates the graph at the current time now (building it when needed), without markers.
    void Evaluate();
    // Drops the graph and builds a new one at the same time and state.
    void RebuildGraph();
    // The graph of the current play, or nullptr.
    PlayableGraph* GetGraph() const noexcept;

    DirectorWrapMode ExtrapolationMode() const noexcept { return _wrapMode; }
    void SetExtrapolationMode(DirectorWrapMode mode) { _wrapMode = mode; }
    DirectorUpdateMode TimeUpdateMode() const noexcept { return _updateMode; }
    void SetTimeUpdateMode(DirectorUpdateMode mode) { _updateMode = mode; }
    bool PlayOnAwake() const noexcept { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // Raised with the director when a play ends (Stop, the end in None mode, an asset change).
    Event<PlayableDirector*> Stopped;
    Event<PlayableDirector*> Played;
    Event<PlayableDirector*> Paused;

    // Advances every playing director by its clock; the animation phase of the frame calls it.
    static void UpdateAll();

    void OnEnable() override;
    void OnDisable() override;

protected:
    void ListRefs(RefVisitor& refs) override;

private:
    struct Binding {
        const TrackAsset* track = nullptr;
        ObjectRef object;
        void ListRefs(RefVisitor& refs) { refs(object); }
    };
    struct TrackRuntime {
        TrackAsset* track = nullptr;
        Playable mixer;
        std::vector<TimelineClip*> clips;
        std::vector<Playable> clipPlayables;
    };
    struct Build {
        std::unique_ptr<PlayableGraph> graph;
        std::vector<TrackRuntime> tracks;
        Playable root;
        std::unordered_set<const Marker*> firedOnce;
    };

    void Tick();
    void Advance(double delta);
    void EnsureBuild();
    void RetireBuild();
    void EvaluateBuild(FrameEvaluationType type, double delta, bool looped);
    void PauseAll(bool clipsOnly);
    void DeliverMarkers(double from, double to, bool inclusive);
    void DeliverRetroactive(double before);
    void Deliver(Marker& marker, const TrackRuntime* runtime);
    Object* BoundObject(const TrackAsset* track) const;
    bool Alive(const Build* build) const noexcept { return _build.get() == build; }

    std::shared_ptr<PlayableAsset> _asset;
    std::vector<Binding> _bindings;
    DirectorWrapMode _wrapMode = DirectorWrapMode::None;
    DirectorUpdateMode _updateMode = DirectorUpdateMode::GameTime;
    bool _playOnAwake = true;
    double _initialTime = 0.0;

    std::unique_ptr<Build> _build;
    std::vector<std::unique_ptr<Build>> _retired;
    PlayState _state = PlayState::Stopped;
    double _time = 0.0;
    bool _windowInclusive = true;
    bool _retroactivePending = false;
    bool _seekOccurred = false;
    int _evaluating = 0;
};

}  // namespace engine
