/*
 * Plays a playable asset over time: it builds a graph from the asset, advances a clock, evaluates
 * mixers and clips at the new time and hands passed markers to receivers. UpdateAll ticks the
 * enabled directors, Tick picks the clock, and Advance applies the wrap mode through EvaluateBuild
 * and DeliverMarkers. Callbacks may stop or rebuild the director while it is working, so the
 * playback code remembers the Build it started with and checks Alive before going on. RetireBuild
 * takes a graph down, keeping it in _retired while an evaluation is still on the stack.
 */
#include "engine/anim/timeline/PlayableDirector.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/anim/AnimationPhase.h"
#include "engine/anim/timeline/INotification.h"
#include "engine/anim/timeline/INotificationOptionProvider.h"
#include "engine/anim/timeline/INotificationReceiver.h"
#include "engine/anim/timeline/PlayableBehaviour.h"
#include "engine/anim/timeline/PlayableGraph.h"
#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Time.h"

namespace engine {

namespace {

// Holds raw pointers, so both OnDisable and the destructor must remove the director from it.
std::vector<PlayableDirector*>& Active() {
    static std::vector<PlayableDirector*> directors;
    return directors;
}

// Loop mode cannot deliver more than this many whole passes in one frame (a huge frame on a tiny
// timeline would otherwise spin).
constexpr int MaxPassesPerFrame = 16;

GameObject* GameObjectOf(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        return go;
    }
    if (auto* component = dynamic_cast<Component*>(object)) {
        return &component->GetGameObject();
    }
    return nullptr;
}

}  // namespace

PlayableDirector::PlayableDirector() {
    AnimationPhase::Install();
}

// Only the settings are copied. The copy has no graph, and its time starts at the initial time,
// not at the other director's current one.
PlayableDirector::PlayableDirector(const PlayableDirector& other)
    : ComponentT(other),
      _asset(other._asset),
      _bindings(other._bindings),
      _wrapMode(other._wrapMode),
      _updateMode(other._updateMode),
      _playOnAwake(other._playOnAwake),
      _initialTime(other._initialTime),
      _time(other._initialTime) {}

PlayableDirector::~PlayableDirector() {
    auto& active = Active();
    active.erase(std::remove(active.begin(), active.end(), this), active.end());
}

TimelineAsset* PlayableDirector::GetTimelineAsset() const noexcept {
    // Null for an asset that is not a timeline; such an asset has no tracks or markers and is
    // played through its root node alone.
    return dynamic_cast<TimelineAsset*>(_asset.get());
}

void PlayableDirector::SetPlayableAsset(std::shared_ptr<PlayableAsset> asset) {
    if (asset == _asset) {
        return;
    }
    // Read before RetireBuild, which takes _build away. A graph made only by Evaluate on a stopped
    // director does not count as running, so no Stopped event follows.
    const bool running = _build != nullptr && _state != PlayState::Stopped;
    // The build holds raw pointers to the old asset's tracks and clips, so it is retired before
    // that asset is released.
    RetireBuild();
    _asset = std::move(asset);
    if (running) {
        _state = PlayState::Stopped;
        _time = _initialTime;
        Stopped.Invoke(this);
    }
}

void PlayableDirector::SetGenericBinding(const TrackAsset* track, ObjectRef object) {
    if (track == nullptr) {
        return;
    }
    for (Binding& binding : _bindings) {
        // A track has at most one binding, so binding it again replaces the object in place.
        if (binding.track == track) {
            binding.object = object;
            return;
        }
    }
    _bindings.push_back(Binding{track, object});
}

Object* PlayableDirector::GetGenericBinding(const TrackAsset* track) const {
    return BoundObject(track);
}

void PlayableDirector::ClearGenericBinding(const TrackAsset* track) {
    std::erase_if(_bindings, [track](const Binding& binding) { return binding.track == track; });
}

Object* PlayableDirector::BoundObject(const TrackAsset* track) const {
    for (const Binding& binding : _bindings) {
        if (binding.track == track) {
            return binding.object.Get();
        }
    }
    return nullptr;
}

// --- Playback ------------------------------------------------------------------------------------

void PlayableDirector::Play() {
    if (!_asset || _state == PlayState::Playing) {
        return;
    }
    // A paused director keeps its graph and time, so Play continues from there and does not start
    // over.
    if (_state == PlayState::Paused && _build) {
        Resume();
        return;
    }
    EnsureBuild();
    Build* build = _build.get();
    _state = PlayState::Playing;
    // The first window includes its start: playing from 0 with a step of 0.1 covers [0, 0.1], so a
    // marker at exactly 0 fires.
    _windowInclusive = true;
    _retroactivePending = true;
    FrameData info;
    info.evaluationType = FrameEvaluationType::Playback;
    info.effectivePlayState = PlayState::Playing;
    // Only mixers are started here; a clip starts in EvaluateBuild, once the time is found to lie
    // inside it.
    for (TrackRuntime& runtime : build->tracks) {
        if (!Alive(build)) {
            return;
        }
        PlayableGraph::Node& node = build->graph->At(runtime.mixer.Index());
        node.state = PlayState::Playing;
        if (node.behaviour) {
            node.behaviour->OnBehaviourPlay(runtime.mixer, info);
        }
    }
    if (Alive(build)) {
        Played.Invoke(this);
    }
}

void PlayableDirector::Play(std::shared_ptr<PlayableAsset> asset) {
    // A different asset stops the current play first. The same asset changes nothing here, so a
    // playing director just carries on and a paused one resumes.
    SetPlayableAsset(std::move(asset));
    Play();
}

void PlayableDirector::Play(std::shared_ptr<PlayableAsset> asset, DirectorWrapMode mode) {
    _wrapMode = mode;
    Play(std::move(asset));
}

void PlayableDirector::Stop() {
    // A stopped director can still own a graph built by Evaluate. That graph is retired below, but
    // without a Stopped event, since nothing was playing.
    if (_state == PlayState::Stopped && !_build) {
        return;
    }
    const bool wasRunning = _state != PlayState::Stopped;
    RetireBuild();
    _state = PlayState::Stopped;
    _time = _initialTime;
    _windowInclusive = true;
    if (wasRunning) {
        Stopped.Invoke(this);
    }
}

void PlayableDirector::Pause() {
    if (_state != PlayState::Playing) {
        return;
    }
    // The state changes before the callbacks, so a behaviour that asks the director during
    // OnBehaviourPause already sees Paused.
    _state = PlayState::Paused;
    PauseAll(false);
    Paused.Invoke(this);
}

void PlayableDirector::Resume() {
    if (_state != PlayState::Paused || !_build) {
        return;
    }
    _state = PlayState::Playing;
    Build* build = _build.get();
    FrameData info;
    info.evaluationType = FrameEvaluationType::Playback;
    info.effectivePlayState = PlayState::Playing;
    // Clips paused by PauseAll are not restarted here; the next playback evaluation finds them
    // active but not playing and calls their OnBehaviourPlay.
    for (TrackRuntime& runtime : build->tracks) {
        if (!Alive(build)) {
            return;
        }
        PlayableGraph::Node& node = build->graph->At(runtime.mixer.Index());
        node.state = PlayState::Playing;
        if (node.behaviour) {
            node.behaviour->OnBehaviourPlay(runtime.mixer, info);
        }
    }
    if (Alive(build)) {
        Played.Invoke(this);
    }
}

void PlayableDirector::SetTime(double time) {
    if (time != _time) {
        _seekOccurred = true;
    }
    // Nothing is evaluated yet; the new time shows at the next evaluation. Markers jumped over are
    // not delivered, but one exactly at the new time is: SetTime(3) and a step of 0.1 give the
    // window [3, 3.1].
    _time = time;
    _windowInclusive = true;
}

double PlayableDirector::Duration() const {
    return _asset ? _asset->Duration() : 0.0;
}

void PlayableDirector::Evaluate() {
    if (!_asset) {
        return;
    }
    EnsureBuild();
    // Clip play and pause callbacks are held back for this evaluation type, and no markers are
    // delivered, so scrubbing only prepares and processes frames.
    EvaluateBuild(FrameEvaluationType::Evaluate, 0.0, false);
}

void PlayableDirector::RebuildGraph() {
    if (!_build) {
        return;
    }
    const PlayState state = _state;
    RetireBuild();
    EnsureBuild();
    if (state == PlayState::Playing) {
        // Play returns at once while the state is Playing, so the state is set back first. The
        // time is not rewound, and Played fires again.
        _state = PlayState::Stopped;
        Play();
    } else {
        _state = state;
    }
}

PlayableGraph* PlayableDirector::GetGraph() const noexcept {
    return _build ? _build->graph.get() : nullptr;
}

// --- Graph ---------------------------------------------------------------------------------------

void PlayableDirector::EnsureBuild() {
    if (_build || !_asset) {
        return;
    }
    auto build = std::make_unique<Build>();
    build->graph = std::make_unique<PlayableGraph>(this, &GetGameObject());
    PlayableGraph& graph = *build->graph;
    GameObject& owner = GetGameObject();
    if (TimelineAsset* timeline = GetTimelineAsset()) {
        build->root = graph.CreatePlayable(nullptr, 0);
        for (const auto& track : timeline->Tracks()) {
            TrackRuntime runtime;
            runtime.track = track.get();
            const int count = static_cast<int>(track->Clips().size());
            runtime.mixer = track->CreateTrackMixer(graph, owner, count);
            // Clip i is connected to mixer input i with weight 0. The same index is used for
            // clips, clipPlayables and input weights, so the three must stay in step.
            for (int i = 0; i < count; ++i) {
                TimelineClip& clip = *track->Clips()[static_cast<std::size_t>(i)];
                Playable playable = track->CreateClipPlayable(graph, owner, clip);
                graph.At(playable.Index()).duration = clip.Duration();
                graph.Connect(playable, runtime.mixer, i, 0.0f);
                runtime.clips.push_back(&clip);
                runtime.clipPlayables.push_back(playable);
            }
            build->tracks.push_back(std::move(runtime));
        }
    } else {
        build->root = _asset->CreatePlayable(graph, owner);
    }
    Build* raw = build.get();
    // The build is installed before any OnGraphStart, so a callback can already reach the graph
    // through GetGraph.
    _build = std::move(build);
    // The count is read again on each round, so nodes added by an OnGraphStart are started too.
    for (int i = 0; i < raw->graph->PlayableCount() && Alive(raw); ++i) {
        if (PlayableBehaviour* behaviour = raw->graph->At(i).behaviour.get()) {
            behaviour->OnGraphStart(Playable(raw->graph.get(), i));
        }
    }
}

void PlayableDirector::PauseAll(bool clipsOnly) {
    Build* build = _build.get();
    if (build == nullptr) {
        return;
    }
    FrameData info;
    info.evaluationType = FrameEvaluationType::Playback;
    info.effectivePlayState = PlayState::Paused;
    PlayableGraph& graph = *build->graph;
    for (TrackRuntime& runtime : build->tracks) {
        for (const Playable& playable : runtime.clipPlayables) {
            if (!Alive(build)) {
                return;
            }
            PlayableGraph::Node& node = graph.At(playable.Index());
            // Only a node that is playing gets the callback, so pausing twice, or stopping after a
            // pause, does not report it again.
            if (node.state == PlayState::Playing) {
                node.state = PlayState::Paused;
                if (node.behaviour) {
                    node.behaviour->OnBehaviourPause(playable, info);
                }
            }
        }
        // With clipsOnly the mixers keep playing, which is what a loop needs when it restarts just
        // the clips.
        if (clipsOnly || !Alive(build)) {
            continue;
        }
        PlayableGraph::Node& mixer = graph.At(runtime.mixer.Index());
        if (mixer.state == PlayState::Playing) {
            mixer.state = PlayState::Paused;
            if (mixer.behaviour) {
                mixer.behaviour->OnBehaviourPause(runtime.mixer, info);
            }
        }
    }
}

void PlayableDirector::RetireBuild() {
    if (!_build) {
        return;
    }
    Build* build = _build.get();
    // Play callbacks are paired with a pause before OnGraphStop, while the graph is still the
    // current one.
    PauseAll(false);
    if (!Alive(build)) {
        return;  // a pause callback already replaced the graph
    }
    // The graph leaves _build before the stop callbacks, so a callback that plays again builds anew.
    std::unique_ptr<Build> retired = std::move(_build);
    for (int i = 0; i < retired->graph->PlayableCount(); ++i) {
        if (PlayableBehaviour* behaviour = retired->graph->At(i).behaviour.get()) {
            // An exception is logged per node, so one failing behaviour does not keep the others
            // from their OnGraphStop.
            try {
                behaviour->OnGraphStop(Playable(retired->graph.get(), i));
            } catch (const std::exception& error) {
                Log::Exception(error, Name());
            }
        }
    }
    if (_evaluating > 0) {
        _retired.push_back(std::move(retired));  // still being walked: free after the evaluation
    }
}

void PlayableDirector::EvaluateBuild(FrameEvaluationType type, double delta, bool looped) {
    Build* build = _build.get();
    if (build == nullptr) {
        return;
    }
    // Counts nested evaluations, as a callback may call Evaluate itself. Leave lowers the count on
    // every exit, including early returns and exceptions, and only the outermost one frees the
    // retired graphs that inner frames may still be using.
    ++_evaluating;
    struct Leave {
        PlayableDirector& self;
        ~Leave() {
            if (--self._evaluating == 0) {
                self._retired.clear();
            }
        }
    } leave{*this};

    const double t = _time;
    const bool playback = type == FrameEvaluationType::Playback;
    FrameData info;
    info.deltaTime = delta;
    info.evaluationType = type;
    info.effectivePlayState = _state == PlayState::Playing ? PlayState::Playing : PlayState::Paused;
    info.seekOccurred = _seekOccurred;
    info.timeLooped = looped;
    // Copied into info and cleared before any callback, so a SetTime made by a behaviour marks the
    // next evaluation as a seek.
    _seekOccurred = false;
    PlayableGraph& graph = *build->graph;

    // Without tracks only the root can have a behaviour to run; the root of an empty timeline has
    // none.
    if (build->tracks.empty()) {
        if (PlayableBehaviour* behaviour = graph.At(build->root.Index()).behaviour.get()) {
            graph.At(build->root.Index()).time = t;
            behaviour->PrepareFrame(build->root, info);
            if (Alive(build)) {
                behaviour->ProcessFrame(build->root, info, nullptr);
            }
        }
        return;
    }
    for (TrackRuntime& runtime : build->tracks) {
        // A muted track is skipped whole: its weights, times and callbacks are left as they were.
        if (runtime.track->Muted()) {
            continue;
        }
        Object* bound = BoundObject(runtime.track);
        PlayableBehaviour* mixerBehaviour = graph.At(runtime.mixer.Index()).behaviour.get();
        graph.At(runtime.mixer.Index()).time = t;
        if (mixerBehaviour != nullptr) {
            // Runs before this frame's input weights are written, so it sees those of the previous
            // evaluation; the mixer's ProcessFrame, after the clip loop, sees the new ones.
            mixerBehaviour->PrepareFrame(runtime.mixer, info);
            if (!Alive(build)) {
                return;
            }
        }
        for (std::size_t i = 0; i < runtime.clips.size(); ++i) {
            const TimelineClip& clip = *runtime.clips[i];
            const Playable playable = runtime.clipPlayables[i];
            const bool active = clip.IsActiveAt(t);
            const float weight = clip.WeightAt(t);
            // Weight and local time are written for inactive clips as well, so the mixer does not
            // read stale values from a clip that has ended.
            runtime.mixer.SetInputWeight(static_cast<int>(i), weight);
            PlayableGraph::Node& node = graph.At(playable.Index());
            node.time = clip.ToLocalTime(t);
            node.speed = clip.TimeScale();
            FrameData clipInfo = info;
            clipInfo.weight = weight;
            // Play and pause fire only when the active state changes. A clip entered this frame
            // gets OnBehaviourPlay first and then its PrepareFrame and ProcessFrame.
            if (playback && active && node.state != PlayState::Playing) {
                node.state = PlayState::Playing;
                if (node.behaviour) {
                    node.behaviour->OnBehaviourPlay(playable, clipInfo);
                }
            } else if (playback && !active && node.state == PlayState::Playing) {
                node.state = PlayState::Paused;
                if (node.behaviour) {
                    node.behaviour->OnBehaviourPause(playable, clipInfo);
                }
            }
            if (!Alive(build)) {
                return;
            }
            if (active && node.behaviour) {
                node.behaviour->PrepareFrame(playable, clipInfo);
                if (!Alive(build)) {
                    return;
                }
                node.behaviour->ProcessFrame(playable, clipInfo, bound);
                if (!Alive(build)) {
                    return;
                }
            }
        }
        if (mixerBehaviour != nullptr) {
            // The mixer comes last, once the weights, times and frames of its clips are done.
            mixerBehaviour->ProcessFrame(runtime.mixer, info, bound);
            if (!Alive(build)) {
                return;
            }
        }
    }
}

// --- Frame ---------------------------------------------------------------------------------------

void PlayableDirector::OnEnable() {
    Active().push_back(this);
    if (_playOnAwake && _asset && _state == PlayState::Stopped) {
        Play();
    }
}

void PlayableDirector::OnDisable() {
    auto& active = Active();
    active.erase(std::remove(active.begin(), active.end(), this), active.end());
    Stop();
}

void PlayableDirector::ListRefs(RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(_bindings);
}

void PlayableDirector::UpdateAll() {
    // Callbacks can enable or disable directors and so change the active list, hence the walk over
    // a copy. One enabled during the pass waits for the next call, and one disabled is skipped by
    // the check below.
    std::vector<Ref<PlayableDirector>> snapshot(Active().begin(), Active().end());
    for (const Ref<PlayableDirector>& director : snapshot) {
        if (PlayableDirector* live = director.Get(); live != nullptr && live->IsActiveAndEnabled()) {
            // A director that throws is logged, and the rest still tick.
            try {
                live->Tick();
            } catch (const std::exception& error) {
                Log::Exception(error, "'" + live->Name() + "' PlayableDirector");
            }
        }
    }
}

void PlayableDirector::Tick() {
    if (_state != PlayState::Playing || !_build) {
        return;
    }
    switch (_updateMode) {
        case DirectorUpdateMode::GameTime:
            Advance(Time::DeltaTime());
            break;
        case DirectorUpdateMode::UnscaledGameTime:
            Advance(Time::UnscaledDeltaTime());
            break;
        case DirectorUpdateMode::Manual:
            break;
    }
}

void PlayableDirector::Advance(double delta) {
    Build* build = _build.get();
    const double from = _time;
    const bool inclusive = _windowInclusive;
    const double duration = Duration();
    double to = from + delta;
    // Later windows leave out their start, because the window before already included that point
    // as its end. Clearing the flag before the callbacks lets a SetTime made in one of them set it
    // again for the next frame.
    _windowInclusive = false;

    if (_retroactivePending) {
        _retroactivePending = false;
        DeliverRetroactive(from);
        if (!Alive(build) || _state != PlayState::Playing) {
            return;
        }
    }
    if (to < duration || _wrapMode == DirectorWrapMode::Hold) {
        // Hold stops at the end: from 4.9 with a step of 0.3 and duration 5 gives 5. A time
        // already set past the end, such as 7, stays there and is not pulled back.
        to = std::min(to, std::max(duration, from));
        _time = to;
        EvaluateBuild(FrameEvaluationType::Playback, delta, false);
        if (Alive(build)) {
            DeliverMarkers(from, to, inclusive);
        }
        return;
    }
    // Loop mode with no duration is handled here too, which keeps the division below from dividing
    // by zero.
    if (_wrapMode == DirectorWrapMode::None || duration <= 0.0) {
        _time = duration;
        EvaluateBuild(FrameEvaluationType::Playback, delta, false);
        if (Alive(build)) {
            DeliverMarkers(from, duration, inclusive);
        }
        // A marker or behaviour may have stopped or paused the director already, and then Stop
        // must not run on top of it.
        if (Alive(build) && _state == PlayState::Playing) {
            Stop();
        }
        return;
    }
    // Loop: finish this pass, then start over from 0 (each pass delivers its markers once).
    DeliverMarkers(from, duration, inclusive);
    // With duration 2, a time of 1.5 and a step of 5, the target is 6.5: passes is 3 and wrapped
    // is 0.5. The current pass is finished above, two whole passes follow in the loop, and the
    // last window is [0, 0.5].
    int passes = static_cast<int>(std::floor(to / duration));
    double wrapped = to - passes * duration;
    // The skipped passes deliver their markers but are not evaluated; behaviours see only the
    // final wrapped time.
    for (int extra = 1; extra < std::min(passes, MaxPassesPerFrame) && Alive(build); ++extra) {
        DeliverMarkers(0.0, duration, true);
    }
    if (!Alive(build) || _state != PlayState::Playing) {
        return;
    }
    PauseAll(true);  // clips start again on the new pass
    if (!Alive(build)) {
        return;
    }
    // The time moves to the new pass only now, so marker receivers called above still read the
    // time from before the wrap.
    _time = wrapped;
    EvaluateBuild(FrameEvaluationType::Playback, delta, true);
    if (Alive(build)) {
        DeliverMarkers(0.0, wrapped, true);
    }
}

// --- Markers -------------------------------------------------------------------------------------

void PlayableDirector::DeliverMarkers(double from, double to, bool inclusive) {
    Build* build = _build.get();
    TimelineAsset* timeline = GetTimelineAsset();
    if (build == nullptr || timeline == nullptr) {
        return;
    }
    struct Due {
        Marker* marker;
        const TrackRuntime* runtime;
    };
    // Markers are collected before any is delivered, so timeline and track markers can be merged
    // into one time order.
    std::vector<Due> due;
    auto collect = [&](const std::vector<std::shared_ptr<Marker>>& markers, const TrackRuntime* runtime) {
        for (const auto& marker : markers) {
            const double m = marker->Time();
            // The end always belongs to the window and the start only when inclusive, so adjoining
            // windows deliver a marker on their border once.
            if ((inclusive ? m >= from : m > from) && m <= to) {
                due.push_back(Due{marker.get(), runtime});
            }
        }
    };
    collect(timeline->Markers(), nullptr);
    for (const TrackRuntime& runtime : build->tracks) {
        if (!runtime.track->Muted()) {
            collect(runtime.track->Markers(), &runtime);
        }
    }
    // Markers at the same time keep the order they were collected in: the timeline's own first,
    // then track by track.
    std::stable_sort(due.begin(), due.end(),
                     [](const Due& a, const Due& b) { return a.marker->Time() < b.marker->Time(); });
    for (const Due& item : due) {
        if (!Alive(build)) {
            return;
        }
        Deliver(*item.marker, item.runtime);
    }
}

void PlayableDirector::DeliverRetroactive(double before) {
    Build* build = _build.get();
    TimelineAsset* timeline = GetTimelineAsset();
    if (build == nullptr || timeline == nullptr || before <= 0.0) {
        return;
    }
    auto deliverEarlier = [&](const std::vector<std::shared_ptr<Marker>>& markers,
                              const TrackRuntime* runtime) {
        for (const auto& marker : markers) {
            auto* options = dynamic_cast<INotificationOptionProvider*>(marker.get());
            // Strictly earlier markers only: starting at 2, one at 1 is sent here, while one at
            // exactly 2 belongs to the first inclusive window.
            if (marker->Time() < before && options != nullptr &&
                HasFlag(options->Flags(), NotificationFlags::Retroactive) && Alive(build)) {
                Deliver(*marker, runtime);
            }
        }
    };
    deliverEarlier(timeline->Markers(), nullptr);
    for (const TrackRuntime& runtime : build->tracks) {
        if (!runtime.track->Muted()) {
            deliverEarlier(runtime.track->Markers(), &runtime);
        }
    }
}

void PlayableDirector::Deliver(Marker& marker, const TrackRuntime* runtime) {
    auto* notification = dynamic_cast<INotification*>(&marker);
    if (notification == nullptr) {
        return;
    }
    auto* options = dynamic_cast<INotificationOptionProvider*>(&marker);
    if (options != nullptr && HasFlag(options->Flags(), NotificationFlags::TriggerOnce)) {
        // The set lives in the build, so a marker can fire again after Stop or RebuildGraph, but
        // not after a mere pause and resume.
        if (!_build->firedOnce.insert(&marker).second) {
            return;
        }
    }
    Object* bound = runtime != nullptr ? BoundObject(runtime->track) : nullptr;
    // A bound object that is neither a game object nor a component gives no target, and the marker
    // is dropped instead of going to the director's own object.
    GameObject* target = bound != nullptr ? GameObjectOf(bound) : &GetGameObject();
    if (target == nullptr) {
        return;
    }
    const Playable origin = runtime != nullptr ? runtime->mixer : _build->root;
    // An OnNotify may destroy other receivers, so references are kept and each one is looked up
    // again just before its call.
    std::vector<Ref<Component>> receivers;
    for (INotificationReceiver* receiver : target->GetComponents<INotificationReceiver>()) {
        receivers.emplace_back(dynamic_cast<Component*>(receiver));
    }
    for (const Ref<Component>& ref : receivers) {
        auto* receiver = dynamic_cast<INotificationReceiver*>(ref.Get());
        if (receiver == nullptr) {
            continue;
        }
        try {
            receiver->OnNotify(origin, *notification, bound);
        } catch (const std::exception& error) {
            Log::Exception(error, "'" + ref->Name() + "' OnNotify");
        }
    }
}

}  // namespace engine
