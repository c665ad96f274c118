/*
 * Drives a PlayableDirector over a small timeline and checks what reaches the game side. The
 * recording types below supply clips, a track mixer, markers and receivers that write what they
 * see into objects shared with the fixture. Playing builds a graph from the timeline's tracks,
 * each simulated frame advances it, and the tests then compare logs, marker numbers and object
 * states with the director's time. Later tests add flow control, animation, audio and timelines
 * read from JSON. Bindings have to be set on the director before a track can act on a scene
 * object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator/AnimationClip.h"
#include "engine/anim/timeline/ActivationPlayableAsset.h"
#include "engine/anim/timeline/ActivationTrack.h"
#include "engine/anim/timeline/AnimationTrack.h"
#include "engine/anim/timeline/AudioTrack.h"
#include "engine/anim/timeline/INotification.h"
#include "engine/anim/timeline/INotificationOptionProvider.h"
#include "engine/anim/timeline/INotificationReceiver.h"
#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/anim/timeline/ScriptPlayable.h"
#include "engine/anim/timeline/SignalEmitter.h"
#include "engine/anim/timeline/SignalReceiver.h"
#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/anim/timeline/TimelineContent.h"
#include "engine/storage/ContentException.h"
#include "engine/storage/ContentReader.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/ExpectThrow.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// A game clip: its behaviour records the callbacks it gets, named after the clip.
class RecordingBehaviour : public PlayableBehaviourT<RecordingBehaviour> {
public:
    std::string name;
    // Shared with the fixture, so entries remain readable after the graph that wrote them has
    // gone. It must be set before play, since the callbacks use it without a null check.
    std::shared_ptr<Log> log;
    // When set, the first processed frame stops this director while its graph is still being
    // evaluated. Null, the default, leaves frames without effect.
    PlayableDirector* stopInProcessFrame = nullptr;

    void OnGraphStart(Playable) override { log->push_back("start:" + name); }
    void OnGraphStop(Playable) override { log->push_back("stop:" + name); }
    void OnBehaviourPlay(Playable, const FrameData&) override { log->push_back("play:" + name); }
    void OnBehaviourPause(Playable, const FrameData&) override { log->push_back("pause:" + name); }
    void ProcessFrame(Playable, const FrameData&, Object*) override {
        if (stopInProcessFrame != nullptr) {
            stopInProcessFrame->Stop();
        }
    }
};

class RecordingClip : public PlayableAsset {
public:
    RecordingBehaviour templateBehaviour;
    Playable CreatePlayable(PlayableGraph& graph, GameObject&) override {
        return ScriptPlayable<RecordingBehaviour>::Create(graph, templateBehaviour);
    }
};

// A game track whose mixer keeps what it saw on its last frame.
class RecordingMixer : public PlayableBehaviourT<RecordingMixer> {
public:
    struct Seen {
        float weightSum = 0.0f;
        Object* bound = nullptr;
        int frames = 0;
        int instances = 0;
    };
    // Must be set on the template before a graph is built, because creating the playable already
    // counts an instance through it.
    std::shared_ptr<Seen> seen;

    void OnPlayableCreate(Playable) override { ++seen->instances; }
    void ProcessFrame(Playable playable, const FrameData&, Object* playerData) override {
        // Starts from zero on each frame, so the sum describes the last frame only: one clip at
        // full weight gives 1, however many frames have run.
        seen->weightSum = 0.0f;
        for (int i = 0; i < playable.GetInputCount(); ++i) {
            seen->weightSum += playable.GetInputWeight(i);
        }
        seen->bound = playerData;
        ++seen->frames;
    }
};

class RecordingTrack : public TrackAsset {
public:
    RecordingMixer templateMixer;
    Playable CreateTrackMixer(PlayableGraph& graph, GameObject&, int inputCount) override {
        return ScriptPlayable<RecordingMixer>::Create(graph, templateMixer, inputCount);
    }
};

// One object plays three parts: the marker placed on a track, the notification sent for it, and
// the source of its delivery flags.
class CountingMarker : public Marker, public INotification, public INotificationOptionProvider {
public:
    CountingMarker() = default;
    explicit CountingMarker(int number, NotificationFlags flags = NotificationFlags::None)
        : _number(number), _flags(flags) {}
    // The number travels as the notification's id, which is how MarkerCounter gets it back: marker
    // 7 arrives as id 7.
    PropertyName Id() const override { return PropertyName(_number); }
    NotificationFlags Flags() const override { return _flags; }

    int _number = 0;
    NotificationFlags _flags = NotificationFlags::None;
};

class MarkerCounter : public ComponentT<MarkerCounter>, public INotificationReceiver {
public:
    std::vector<int> received;
    void OnNotify(Playable, INotification& notification, Object*) override {
        // The game track also carries a signal emitter, so the type check keeps notifications of
        // other kinds out of the list.
        if (dynamic_cast<CountingMarker*>(&notification) != nullptr) {
            received.push_back(notification.Id().id);
        }
    }
};

class SignalTarget : public ComponentT<SignalTarget> {
public:
    std::vector<std::string> reactions;
    void React(std::string what) { reactions.push_back(std::move(what)); }
};

// Timeline of one second: a game clip over the whole of it, an activation clip at [0.25, 0.625),
// marker 7 at 0.5 and a signal at 0.75, all on tracks bound to one object, played in 1/8 s frames.
class TimelineTest : public testing::SceneFixture {
protected:
    // One eighth is exact in binary floating point, so frame sums land exactly on the clip edges
    // and marker times, and times can be compared without a tolerance.
    static constexpr double Frame = 0.125;

    void SetUp() override {
        SceneFixture::SetUp();
        log = std::make_shared<Log>();
        seen = std::make_shared<RecordingMixer::Seen>();
        timeline = std::make_shared<TimelineAsset>("Test");

        gameTrack = timeline->CreateTrack<RecordingTrack>("Game");
        // Done before any play, as the mixer needs the pointer from the moment it is created.
        gameTrack->templateMixer.seen = seen;
        auto clip = std::make_shared<RecordingClip>();
        clip->templateBehaviour.name = "whole";
        clip->templateBehaviour.log = log;
        gameTrack->AddClip(clip, 0.0, 1.0);
        gameTrack->CreateMarker<CountingMarker>(0.5, 7);
        signal = std::make_shared<SignalAsset>("Fire");
        gameTrack->CreateMarker<SignalEmitter>(0.75, signal);

        activationTrack = timeline->CreateTrack<ActivationTrack>("Activation");
        // The arguments are start and duration, so the clip ends at 0.25 + 0.375 = 0.625.
        activationTrack->AddClip(std::make_shared<ActivationPlayableAsset>(), 0.25, 0.375);

        bound = Create("Bound");
        counter = bound->AddComponent<MarkerCounter>();
        target = bound->AddComponent<SignalTarget>();
        // The receiver calls React with the fixed text "fired" when this signal arrives, so each
        // delivery adds one entry to the target's reactions.
        bound->AddComponent<SignalReceiver>()->Reaction(signal).AddBound(
            Ref<SignalTarget>(target), &SignalTarget::React, std::string("fired"));
        shown = Create("Shown");
        // Starts inactive, so that turning active can only come from the activation track.
        shown->SetActive(false);

        GameObject* owner = Create("Director");
        director = owner->AddComponent<PlayableDirector>();
        // Each test starts the play itself, often after setting a time or adding tracks first.
        director->SetPlayOnAwake(false);
        director->SetPlayableAsset(timeline);
        // Bindings are looked up by the track object, so a track added later or loaded from
        // content needs a binding of its own.
        director->SetGenericBinding(gameTrack.get(), ObjectRef(bound));
        director->SetGenericBinding(activationTrack.get(), ObjectRef(shown));
        director->Stopped.Add([this](PlayableDirector*) { ++stopped; });
    }

    // Entries have the form "callback:clip", and the whole text has to match, so other clips'
    // entries are not counted.
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log->begin(), log->end(), entry));
    }
    int MarkersReceived() const { return static_cast<int>(counter->received.size()); }

    std::shared_ptr<Log> log;
    std::shared_ptr<RecordingMixer::Seen> seen;
    std::shared_ptr<TimelineAsset> timeline;
    std::shared_ptr<RecordingTrack> gameTrack;
    std::shared_ptr<ActivationTrack> activationTrack;
    std::shared_ptr<SignalAsset> signal;
    GameObject* bound = nullptr;
    GameObject* shown = nullptr;
    MarkerCounter* counter = nullptr;
    SignalTarget* target = nullptr;
    PlayableDirector* director = nullptr;
    int stopped = 0;
};

TEST_F(TimelineTest, PlaysTracksAndLoopsDeliveringEachMarkerOncePerPass) {
    director->SetExtrapolationMode(DirectorWrapMode::Loop);
    director->Play();
    EXPECT_EQ(director->State(), PlayState::Playing);
    EXPECT_DOUBLE_EQ(director->Duration(), 1.0);

    // Frame by frame through the first pass: the activation object follows its clip.
    const bool activeAt[] = {false, true, true, true, false, false, false, false};  // t = 1/8 .. 8/8
    // Index i is checked at time (i + 1) / 8. Index 1 is 0.25, where the clip's start counts as
    // inside; index 4 is 0.625, where its end counts as outside.
    for (int frame = 0; frame < 8; ++frame) {
        RunFrame(Frame);
        EXPECT_EQ(shown->ActiveSelf(), activeAt[frame]) << "frame " << frame + 1;
    }
    EXPECT_EQ(MarkersReceived(), 1);
    EXPECT_EQ(target->reactions, std::vector<std::string>{"fired"});
    EXPECT_EQ(seen->bound, bound);
    EXPECT_FLOAT_EQ(seen->weightSum, 1.0f);

    RunFrames(16, Frame);  // two more passes
    // 24 frames of 0.125 s make 3 s, three whole passes, so the looped time is back at the start
    // and each marker has been delivered three times.
    EXPECT_NEAR(director->GetTime(), 0.0, 1e-9);
    EXPECT_EQ(counter->received, (std::vector<int>{7, 7, 7}));
    EXPECT_EQ(target->reactions.size(), 3u);
    // One graph for the whole play; the clip starts again on every pass (the fourth has just begun).
    EXPECT_EQ(seen->instances, 1);
    EXPECT_EQ(Count("start:whole"), 1);
    EXPECT_EQ(Count("play:whole"), 4);
    // One pause less than plays: the three finished passes each ended their clip, and the one just
    // begun has not.
    EXPECT_EQ(Count("pause:whole"), 3);
    EXPECT_EQ(stopped, 0);
}

TEST_F(TimelineTest, SetTimeJumpsOverMarkersAndTheEndStopsAndRewinds) {
    director->Play();
    RunFrame(Frame);
    // Setting the time moves the playhead without sweeping the stretch between, so 0.125 to 0.625
    // delivers nothing.
    director->SetTime(0.625);
    RunFrame(Frame);  // 0.625 .. 0.75: the marker at 0.5 was jumped over, the signal at 0.75 is due
    EXPECT_EQ(MarkersReceived(), 0);
    EXPECT_EQ(target->reactions.size(), 1u);
    // At 0.75 the activation clip has ended; the jump landed on its exclusive end.
    EXPECT_FALSE(shown->ActiveSelf());

    RunFrames(2, Frame);  // reaches 1.0 in wrap mode None
    EXPECT_EQ(director->State(), PlayState::Stopped);
    EXPECT_EQ(stopped, 1);
    EXPECT_DOUBLE_EQ(director->GetTime(), 0.0);
    // The whole log is compared, which fixes the order: the clip pauses before its graph stops,
    // and each callback comes once.
    EXPECT_EQ(*log, (Log{"start:whole", "play:whole", "pause:whole", "stop:whole"}));

    // A new play builds a new graph from the templates.
    director->Play();
    RunFrame(Frame);
    EXPECT_EQ(seen->instances, 2);
    EXPECT_EQ(Count("start:whole"), 2);
}

// 0.5 lies inside the activation clip and exactly on marker 7. The object is shown and the mixer
// processes one frame, yet the marker is not delivered and the clip gets no play callback.
TEST_F(TimelineTest, EvaluateShowsAFrameWithoutPlayingOrDeliveringMarkers) {
    director->SetTime(0.5);
    director->Evaluate();
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_EQ(seen->frames, 1);
    EXPECT_EQ(MarkersReceived(), 0);
    EXPECT_EQ(director->State(), PlayState::Stopped);
    EXPECT_EQ(Count("play:whole"), 0);

    RunFrames(3, Frame);  // a stopped director does not advance
    EXPECT_DOUBLE_EQ(director->GetTime(), 0.5);
    // Evaluating at 0 also has to undo the earlier result, since the activation clip does not
    // cover that time.
    director->SetTime(0.0);
    director->Evaluate();
    EXPECT_FALSE(shown->ActiveSelf());
}

TEST_F(TimelineTest, RetroactiveMarkersBeforeTheStartFireOnce) {
    // Both added markers lie before the starting time of 0.375. The flag alone decides that 1 is
    // still delivered and 2 is not; 7 follows in the ordinary way when the playhead passes 0.5.
    gameTrack->CreateMarker<CountingMarker>(0.125, 1, NotificationFlags::Retroactive);
    gameTrack->CreateMarker<CountingMarker>(0.25, 2);  // not retroactive: skipped
    director->SetTime(0.375);
    director->Play();
    RunFrames(2, Frame);  // 0.375 .. 0.625
    EXPECT_EQ(counter->received, (std::vector<int>{1, 7}));
}

TEST_F(TimelineTest, PauseFreezesAndResumeContinues) {
    director->Play();
    RunFrames(2, Frame);
    director->Pause();
    EXPECT_EQ(director->State(), PlayState::Paused);
    EXPECT_EQ(Count("pause:whole"), 1);
    // Four frames pass while paused, yet the time stays at 0.25, so the frame after Resume reaches
    // 0.375 and not a later time.
    RunFrames(4, Frame);
    EXPECT_DOUBLE_EQ(director->GetTime(), 0.25);
    director->Resume();
    RunFrame(Frame);
    EXPECT_DOUBLE_EQ(director->GetTime(), 0.375);
    // Resuming plays the clip again, so there are two play entries, but the play never counted as
    // stopped.
    EXPECT_EQ(Count("play:whole"), 2);
    EXPECT_EQ(stopped, 0);
}

TEST_F(TimelineTest, StoppingFromInsideTheGraphIsSafe) {
    auto clip = std::make_shared<RecordingClip>();
    clip->templateBehaviour.name = "stopper";
    clip->templateBehaviour.log = log;
    clip->templateBehaviour.stopInProcessFrame = director;
    // The clip covers 0.25 to 0.5, so the second frame reaches it and its behaviour stops the
    // director in mid-evaluation. The third frame then finds a stopped director, and the marker at
    // 0.5 is never reached.
    gameTrack->AddClip(clip, 0.25, 0.25);
    director->Play();
    RunFrames(3, Frame);
    EXPECT_EQ(director->State(), PlayState::Stopped);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(Count("stop:stopper"), 1);
    EXPECT_EQ(MarkersReceived(), 0);
}

TEST_F(TimelineTest, DisablingTheDirectorOrChangingItsAssetEndsThePlay) {
    director->Play();
    RunFrame(Frame);
    director->SetEnabled(false);
    EXPECT_EQ(director->State(), PlayState::Stopped);
    EXPECT_EQ(stopped, 1);

    director->SetEnabled(true);
    director->Play();
    // Replacing the asset during a play ends that play and drops its graph, and it raises Stopped
    // just as disabling did, hence the second count.
    director->SetPlayableAsset(std::make_shared<TimelineAsset>("Other"));
    EXPECT_EQ(stopped, 2);
    EXPECT_EQ(director->GetGraph(), nullptr);
}

// Outputs come in the order the tracks were created, and each carries its track as the source
// object, the same key the fixture used for binding.
TEST_F(TimelineTest, OutputsNameEachTrackForBinding) {
    const auto outputs = timeline->Outputs();
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[0].streamName, "Game");
    EXPECT_EQ(outputs[0].sourceObject, gameTrack.get());
    EXPECT_EQ(director->GetGenericBinding(outputs[1].sourceObject), shown);
}

// Jumps the director back from the end of a clip to its start once, as a flow-control track does.
class LoopOnceMixer : public PlayableBehaviourT<LoopOnceMixer> {
public:
    double start = 0.0;
    double end = 0.0;
    // Keeps the jump to a single one. Without it every arrival at the end would send the playhead
    // back and the timeline would never finish.
    bool looped = false;
    void ProcessFrame(Playable playable, const FrameData&, Object*) override {
        PlayableDirector* director = playable.GetGraph().GetDirector();
        // Compares with at least rather than equal, because a frame step may carry the time beyond
        // the clip's end.
        if (!looped && director->GetTime() >= end) {
            looped = true;
            director->SetTime(start);
        }
    }
};

class LoopOnceTrack : public TrackAsset {
public:
    Playable CreateTrackMixer(PlayableGraph& graph, GameObject&, int inputCount) override {
        // The track knows where its clips sit when it makes the mixer.
        LoopOnceMixer mixer;
        // Needs at least one clip on the track, as front() on an empty list is undefined.
        mixer.start = Clips().front()->Start();
        mixer.end = Clips().front()->End();
        return ScriptPlayable<LoopOnceMixer>::Create(graph, mixer, inputCount);
    }
};

TEST_F(TimelineTest, AMixerMayMoveTheDirectorsTimeAndThePlayheadPassesMarkersAgain) {
    auto flow = timeline->CreateTrack<LoopOnceTrack>("Flow");
    // The clip has no asset; it only marks the range from 0.25 to 0.75 that the mixer reads.
    flow->AddClip(nullptr, 0.25, 0.5);
    director->Play();
    // Six frames reach 0.75, where the time is set to 0.25; three more add 0.375 and give 0.625.
    // Marker 7 at 0.5 is passed once before the jump and once after.
    RunFrames(9, Frame);  // at 0.75 the mixer jumps back to 0.25, then on over 0.5 again to 0.625
    EXPECT_EQ(counter->received, (std::vector<int>{7, 7}));
    EXPECT_DOUBLE_EQ(director->GetTime(), 0.625);
}

TEST_F(TimelineTest, AnimationTrackSamplesItsClipOntoTheBoundObject) {
    auto clip = std::make_shared<AnimationClip>("slide");
    clip->SetCurve("", "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 4.0f));
    auto track = timeline->CreateTrack<AnimationTrack>("Slide");
    // No duration is passed, so the placed clip takes the one second its curve spans.
    TimelineClip& placed = track->AddClip(std::make_shared<AnimationPlayableAsset>(clip), 0.5);
    EXPECT_DOUBLE_EQ(placed.Duration(), 1.0);
    director->SetGenericBinding(track.get(), ObjectRef(bound));
    // The clip starts at 0.5, so timeline time 1.0 is 0.5 inside it. The curve runs from 0 to 4
    // over one second, which gives x = 2.
    director->SetTime(1.0);
    director->Evaluate();
    EXPECT_FLOAT_EQ(bound->GetTransform().LocalPosition().x, 2.0f);
}

TEST_F(TimelineTest, AudioTracksPlayThroughTheInstalledBackend) {
    struct Mixer : PlayableBehaviourT<Mixer> {
        int* frames = nullptr;
        void ProcessFrame(Playable, const FrameData&, Object*) override { ++*frames; }
    };
    int frames = 0;
    // The first function gives an asset's length, which becomes the clip's duration of 0.5 below;
    // the last one makes a track's mixer, here one that counts its frames.
    AudioPlayableAsset::SetBackend({[](const AudioPlayableAsset&) { return 0.5; }, nullptr,
                                    [&frames](const AudioTrack&) {
                                        auto mixer = std::make_unique<Mixer>();
                                        mixer->frames = &frames;
                                        return mixer;
                                    }});
    auto track = timeline->CreateTrack<AudioTrack>("Voice");
    auto asset = std::make_shared<AudioPlayableAsset>();
    EXPECT_DOUBLE_EQ(track->AddClip(asset, 0.0).Duration(), 0.5);
    director->Play();
    RunFrames(2, Frame);
    EXPECT_EQ(frames, 2);
    // The backend is shared by all audio assets and its mixer function refers to the local
    // counter, so it has to be removed before this test returns.
    AudioPlayableAsset::SetBackend({});
}

TEST_F(TimelineTest, TimelinesReadFromContentPlayWithRegisteredGameTypes) {
    TimelineContent::RegisterTrack<RecordingTrack>(
        "RecordingTrack",
        [seen = seen](ContentReader&, RecordingTrack& track) { track.templateMixer.seen = seen; });
    TimelineContent::RegisterClip<RecordingClip>("RecordingClip",
                                                 [log = log](ContentReader& reader, RecordingClip& clip) {
                                                     reader.Field("name", clip.templateBehaviour.name);
                                                     clip.templateBehaviour.log = log;
                                                 });
    TimelineContent::RegisterMarker<CountingMarker>(
        "CountingMarker",
        [](ContentReader& reader, CountingMarker& marker) { reader.Field("number", marker._number); });
    // Type names must match the registrations made above, and each entry's "fields" object is what
    // the registered reader sees.
    const auto loaded = TimelineContent::FromJson(R"({
        "tracks": [
            {"type": "RecordingTrack", "name": "Body",
             "clips": [{"type": "RecordingClip", "start": 0, "duration": 0.5, "fields": {"name": "json"}}],
             "markers": [{"type": "CountingMarker", "time": 0.25, "fields": {"number": 3}},
                         {"type": "SignalEmitter", "time": 0.375, "fields": {"asset": "Fire"}}]},
            {"type": "ActivationTrack", "name": "Shown", "fields": {"postPlaybackState": 0},
             "clips": [{"type": "ActivationPlayableAsset", "start": 0.125, "duration": 0.25}]}
        ]
    })",
                                                  "Timelines/Test.json");
    // The longest clip sets the length: the recording clip ends at 0.5, the activation clip
    // already at 0.125 + 0.25 = 0.375.
    EXPECT_DOUBLE_EQ(loaded->Duration(), 0.5);
    // The loaded emitter refers to the signal found by name. The fixture's own signal has the same
    // name but is a separate object, so its "fired" reaction stays silent and only "named" is
    // recorded.
    bound->GetComponent<SignalReceiver>()
        ->Reaction(SignalAsset::Named("Fire"))
        .AddBound(Ref<SignalTarget>(target), &SignalTarget::React, std::string("named"));
    director->SetPlayableAsset(loaded);
    // The loaded tracks are new objects, so the fixture's bindings do not apply to them; the
    // stream name tells which scene object each one gets.
    for (const PlayableBinding& output : loaded->Outputs()) {
        director->SetGenericBinding(output.sourceObject,
                                    ObjectRef(output.streamName == "Body" ? bound : shown));
    }
    director->Play();
    // Two frames reach 0.25, inside the activation clip's range of 0.125 to 0.375.
    RunFrames(2, Frame);
    EXPECT_TRUE(shown->ActiveSelf());
    RunFrames(2, Frame);  // to the end: stopped, and the activation track leaves its object on
    EXPECT_EQ(director->State(), PlayState::Stopped);
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_EQ(counter->received, std::vector<int>{3});
    EXPECT_EQ(target->reactions, std::vector<std::string>{"named"});
    EXPECT_EQ(Count("play:json"), 1);
}

TEST(TimelineContentJson, ErrorsNameTheKey) {
    struct Case {
        const char* json;
        const char* key;
    };
    // The path goes down as far as the fault is known: an unknown type is reported at its whole
    // entry, a value of the wrong kind at the field itself, such as a text given for "start".
    const Case cases[] = {
        {R"({"tracks": [{"type": "NoSuchTrack"}]})", "tracks[0]"},
        {R"({"tracks": [{"type": "PlayableTrack", "clips": [{"type": "Nope"}]}]})", "tracks[0].clips[0]"},
        {R"({"markers": [{"type": "SignalEmitter", "fields": {"asset": 4}}]})", "markers[0].fields.asset"},
        {R"({"tracks": [{"type": "PlayableTrack", "clips": [{"type": "ActivationPlayableAsset", "start": "x"}]}]})",
         "tracks[0].clips[0].start"},
    };
    for (const Case& c : cases) {
        if (const auto error = TobbleTestSupport::Caught<ContentException>(
                [&] { TimelineContent::FromJson(c.json, "Timelines/Bad.json"); },
                ::testing::Message() << "accepted " << c.json)) {
            EXPECT_EQ(error->Key(), c.key) << c.json;
        }
    }
}

}  // namespace
}  // namespace engine
