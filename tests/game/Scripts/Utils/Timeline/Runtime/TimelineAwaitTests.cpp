/*
 * Checks how code can wait for a PlayableDirector through an awaiter, a cancellable task and a
 * progress-reporting task, then covers the track binder and the listing of mixer inputs. The
 * fixture builds a director with a one-second timeline, and the tests move it on with frames or
 * calls such as Stop and Pause. A stop can finish a wait at once, while cancellation and progress
 * are seen in the per-frame pass, so it matters whether a check stands before or after RunFrame.
 * Pool sizes come from static counters, so they are compared with a count taken in the same test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/anim/timeline/PlayableTrack.h"
#include "engine/anim/timeline/ScriptPlayable.h"
#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/async/CancellationTokenSource.h"
#include "game/Scripts/Utils/Timeline/Runtime/PlayableAsyncExtensions.h"
#include "game/Scripts/Utils/Timeline/Runtime/PlayableDirectorBinder.h"
#include "game/Scripts/Utils/Timeline/Runtime/TimelineConfiguredSource.h"
#include "game/Scripts/Utils/Timeline/Runtime/TimelineExtensions.h"
#include "game/Scripts/Utils/Timeline/Runtime/TimelineWithCancellationSource.h"
#include "tests/engine/async/AsyncFixture.h"
#include "tests/support/ExpectThrow.h"

namespace {

using engine::PlayableDirector;
using engine::Task;
using engine::TaskStatus;
using namespace Utils::Timeline;

// Keeps the reported values in call order, so a test can check both how many passes reported and
// what each one saw.
class RecordingProgress : public engine::IProgress<float> {
public:
    std::vector<float> reports;
    void Report(float value) override { reports.push_back(value); }
};

// A director with a one-second timeline of one empty track, played by scaled game time.
class TimelineAwaitTest : public engine::testing::AsyncFixture {
protected:
    void SetUp() override {
        // The base fixture goes first because Create, used below, is inherited from it.
        AsyncFixture::SetUp();
        asset = std::make_shared<engine::TimelineAsset>("Clip");
        asset->CreateTrack<engine::PlayableTrack>("Body");
        // The track has no clips to give the timeline a length, so the length is set directly.
        asset->SetFixedDuration(1.0);
        engine::GameObject* object = Create("Director");
        director = object->AddComponent<PlayableDirector>();
        director->SetPlayableAsset(asset);
    }

    // Kept so that a test can tell whether the director still holds this very asset.
    std::shared_ptr<engine::TimelineAsset> asset;
    PlayableDirector* director = nullptr;
};

TEST_F(TimelineAwaitTest, MissingDirectorIsRefusedByEveryForm) {
    const std::vector<std::function<void()>> calls = {
        [] { PlayableAsyncExtensions::GetAwaiter(nullptr); },
        [] { PlayableAsyncExtensions::WithCancellation(nullptr, {}); },
        [] { PlayableAsyncExtensions::ToTask(nullptr); },
    };
    for (const auto& call : calls) {
        // The parameter name is read only if the expected exception was caught; otherwise there is
        // no error object to ask.
        if (const auto error = TobbleTestSupport::Caught<engine::ArgumentNullException>(
                [&] { call(); }, ::testing::Message() << "expected ArgumentNullException")) {
            EXPECT_EQ(error->ParamName(), "playableDirector");
        }
    }
}

TEST_F(TimelineAwaitTest, AwaiterFinishesAtOnceWhenNotPlayingAndOnStopOtherwise) {
    director->Play();
    director->Pause();
    // A paused director counts as finished, so nobody waits for a stop that may not come.
    EXPECT_TRUE(PlayableAsyncExtensions::GetAwaiter(director).IsCompleted());

    director->Resume();
    TimelineAwaiter awaiter = PlayableAsyncExtensions::GetAwaiter(director);
    ASSERT_FALSE(awaiter.IsCompleted());
    int resumed = 0;
    awaiter.OnCompleted([&resumed] { ++resumed; });
    // An awaiter takes one continuation; a second is refused rather than replacing the first,
    // which still runs on the stop below.
    EXPECT_THROW(awaiter.OnCompleted([] {}), engine::InvalidOperationException);
    director->Stop();
    EXPECT_EQ(resumed, 1);

    // The result releases the handler: a later stop does not call it again.
    awaiter.GetResult();
    director->Play();
    director->Stop();
    EXPECT_EQ(resumed, 1);
}

TEST_F(TimelineAwaitTest, CoroutineAwaitsTheDirectorItself) {
    director->Play();
    bool done = false;
    // The director and flag are parameters, not captures: parameters live in the coroutine frame,
    // while captures live in the lambda object and would dangle if it went first. The flag is a
    // reference, so it must outlive the task.
    auto body = [](PlayableDirector* d, bool& flag) -> Task<> {
        co_await PlayableAsyncExtensions::GetAwaiter(d);
        flag = true;
    };
    Task<> task = body(director, done);
    // Nothing calls Stop here; the timeline has to run out by itself. Ten frames must fall short
    // of its one second and seventy in all must pass it, which needs a default frame step between
    // roughly 0.015 and 0.1 seconds.
    RunFrames(10);
    EXPECT_FALSE(done);
    RunFrames(60);
    EXPECT_TRUE(done);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(TimelineAwaitTest, WithCancellationEndsOnStopAndReturnsItsSourceAtTheNextPass) {
    director->Play();
    // Read before the wait takes a source, unlike in the cancellation tests below.
    const std::size_t idle = TimelineWithCancellationSource::PoolSize();
    Task<> task = PlayableAsyncExtensions::WithCancellation(director, {});
    RunFrame();
    EXPECT_FALSE(task.IsCompleted());
    director->Stop();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    RunFrame();
    // With an empty pool the wait makes a new source, so at least 1 is there afterwards. With 3
    // idle, one is taken and given back, so at least 3 are.
    EXPECT_GE(TimelineWithCancellationSource::PoolSize(), idle == 0 ? 1u : idle);
}

TEST_F(TimelineAwaitTest, CancelledWaitOnARunningDirectorLetsGoOfDirectorAndSource) {
    // Looping keeps the director from ending by itself, so only the cancellation can finish this
    // wait.
    director->SetExtrapolationMode(engine::DirectorWrapMode::Loop);
    director->Play();
    engine::CancellationTokenSource cancel;
    Task<> task = PlayableAsyncExtensions::WithCancellation(director, cancel.Token());
    // Read after the wait has taken its source, so giving it back shows as exactly one more. A
    // second return on the later stop would show as two more.
    const std::size_t idleWhileWaiting = TimelineWithCancellationSource::PoolSize();
    cancel.Cancel();
    EXPECT_FALSE(task.IsCompleted());  // seen at the next per-frame pass
    RunFrame();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(TimelineWithCancellationSource::PoolSize(), idleWhileWaiting + 1);
    // The director never has to stop; when it does, nothing of the finished wait reacts.
    director->Stop();
    EXPECT_EQ(TimelineWithCancellationSource::PoolSize(), idleWhileWaiting + 1);
}

TEST_F(TimelineAwaitTest, StopAfterUnseenCancellationCompletesAsCancelled) {
    director->Play();
    engine::CancellationTokenSource cancel;
    Task<> task = PlayableAsyncExtensions::WithCancellation(director, cancel.Token());
    cancel.Cancel();
    const std::size_t idle = TimelineWithCancellationSource::PoolSize();
    // The stop arrives before any pass has looked at the token. The task ends inside Stop, yet the
    // earlier cancellation decides its result.
    director->Stop();
    EXPECT_TRUE(task.IsCanceled());
    RunFrame();  // the source goes back at the next pass
    EXPECT_EQ(TimelineWithCancellationSource::PoolSize(), idle + 1);
}

TEST_F(TimelineAwaitTest, EarlyAnswersTakeNoSource) {
    director->Play();
    director->Pause();
    const std::size_t idle = TimelineConfiguredSource::PoolSize();
    // The director is paused here, so both forms answer with a finished task straight away.
    EXPECT_TRUE(PlayableAsyncExtensions::ToTask(director).IsCompletedSuccessfully());
    EXPECT_TRUE(PlayableAsyncExtensions::WithCancellation(director, {}).IsCompletedSuccessfully());
    engine::CancellationTokenSource cancel;
    cancel.Cancel();
    // Running again, the director no longer gives a reason to finish, so the already cancelled
    // token alone decides the next two answers.
    director->Resume();
    EXPECT_TRUE(PlayableAsyncExtensions::ToTask(director, nullptr, engine::LoopTiming::Update, cancel.Token())
                    .IsCanceled());
    EXPECT_TRUE(PlayableAsyncExtensions::WithCancellation(director, cancel.Token()).IsCanceled());
    EXPECT_EQ(TimelineConfiguredSource::PoolSize(), idle);
}

TEST_F(TimelineAwaitTest, ToTaskReportsProgressEveryPassAndEndsWhenPaused) {
    director->Play();
    RecordingProgress progress;
    Task<> task = PlayableAsyncExtensions::ToTask(director, &progress);
    // The per-frame pass runs before the frame's animation step, so each pass sees the time
    // reached by the frame before.
    RunFrames(4, 0.2);
    // The four frames reported 0, 0.2, 0.4 and 0.6, and left the director at 0.8. Pausing holds it
    // there, so the fifth pass reports 0.8 and then ends the task.
    director->Pause();
    RunFrame(0.2);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    ASSERT_EQ(progress.reports.size(), 5u);
    EXPECT_FLOAT_EQ(progress.reports[1], 0.2f);
    // The finishing pass reports too.
    EXPECT_FLOAT_EQ(progress.reports[4], 0.8f);
    // One more frame would add a sixth report if the finished source were still being run.
    RunFrame();
    EXPECT_EQ(progress.reports.size(), 5u);
}

TEST_F(TimelineAwaitTest, ToTaskCancelledMidwayEndsCancelledAndSourceIsReused) {
    director->Play();
    engine::CancellationTokenSource cancel;
    Task<> first =
        PlayableAsyncExtensions::ToTask(director, nullptr, engine::LoopTiming::Update, cancel.Token());
    RunFrame();
    cancel.Cancel();
    RunFrame();
    EXPECT_TRUE(first.IsCanceled());
    const std::size_t idle = TimelineConfiguredSource::PoolSize();
    ASSERT_GE(idle, 1u);
    Task<> second = PlayableAsyncExtensions::ToTask(director);
    // One fewer idle source shows that the second wait took a pooled one instead of making its
    // own.
    EXPECT_EQ(TimelineConfiguredSource::PoolSize(), idle - 1);
    director->Stop();
    RunFrame();
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(TimelineConfiguredSource::PoolSize(), idle);
}

TEST_F(TimelineAwaitTest, BinderBindsTracksByNameFirstEntryWins) {
    auto timeline = std::make_shared<engine::TimelineAsset>("Face");
    auto head = timeline->CreateTrack<engine::PlayableTrack>("Head");
    auto legs = timeline->CreateTrack<engine::PlayableTrack>("Legs");
    engine::GameObject* first = Create("First");
    engine::GameObject* second = Create("Second");
    engine::GameObject* old = Create("Old");
    // No entry below names Legs, so this binding has to survive the change of timeline.
    director->SetGenericBinding(legs.get(), old);

    auto* binder = director->GetGameObject().AddComponent<PlayableDirectorBinder>();
    ASSERT_EQ(binder->playableDirector.Get(), director);  // filled from its own object
    // Head appears twice and the first object wins; Arms matches no track and is passed over
    // without an error.
    binder->binds = {{"Head", first}, {"Head", second}, {"Arms", second}};
    binder->BindPlayableAsset(timeline);

    EXPECT_EQ(director->GetPlayableAsset(), timeline);
    EXPECT_EQ(director->GetGenericBinding(head.get()), first);
    EXPECT_EQ(director->GetGenericBinding(legs.get()), old);
}

TEST_F(TimelineAwaitTest, BinderWithoutEntriesLeavesTheDirectorAlone) {
    auto* binder = director->GetGameObject().AddComponent<PlayableDirectorBinder>();
    // The list of entries was never filled, and in that case even the asset is not handed to the
    // director.
    binder->BindPlayableAsset(std::make_shared<engine::TimelineAsset>("Other"));
    EXPECT_EQ(director->GetPlayableAsset(), asset);
}

// A clip that names itself, and a mixer that lists its inputs through TimelineExtensions.
class NamedClipBehaviour : public engine::PlayableBehaviourT<NamedClipBehaviour> {
public:
    std::string name;
};
// Carries its behaviour as a template that CreatePlayable hands to the graph, so the name must be
// set before the graph is built.
class NamedClip : public engine::PlayableAsset {
public:
    NamedClipBehaviour templateBehaviour;
    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject&) override {
        return engine::ScriptPlayable<NamedClipBehaviour>::Create(graph, templateBehaviour);
    }
    double Duration() const override { return 1.0; }
};
class ListingMixer : public engine::PlayableBehaviourT<ListingMixer> {
public:
    // Shared with the test, so the list can be read from outside whichever mixer object the graph
    // runs.
    std::shared_ptr<std::vector<std::string>> seen;
    void ProcessFrame(engine::Playable playable, const engine::FrameData&, engine::Object*) override {
        // Emptied on each call, so the list describes the latest frame only.
        seen->clear();
        for (auto [behaviour, weight] : TimelineExtensions::InputBehaviours<NamedClipBehaviour>(playable)) {
            // The cast cuts off fractions, so a weight of 0.5 would read as 0; the test uses only
            // full and zero weights.
            seen->push_back(behaviour->name + "@" + std::to_string(static_cast<int>(weight)));
        }
    }
};
class ListingTrack : public engine::TrackAsset {
public:
    ListingMixer templateMixer;
    engine::Playable CreateTrackMixer(engine::PlayableGraph& graph, engine::GameObject&,
                                      int inputCount) override {
        // The input count is passed on so that the mixer has one input for each clip to list.
        return engine::ScriptPlayable<ListingMixer>::Create(graph, templateMixer, inputCount);
    }
};

TEST_F(TimelineAwaitTest, InputBehavioursListsEachInputWithItsWeight) {
    auto timeline = std::make_shared<engine::TimelineAsset>("Listed");
    auto seen = std::make_shared<std::vector<std::string>>();
    auto empty = timeline->CreateTrack<ListingTrack>("Empty");
    auto track = timeline->CreateTrack<ListingTrack>("Clips");
    // Starts non-empty on purpose: it can only end up empty if the mixer ran and found no inputs.
    auto emptySeen = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"untouched"});
    empty->templateMixer.seen = emptySeen;
    track->templateMixer.seen = seen;
    for (const char* name : {"a", "b"}) {
        auto clip = std::make_shared<NamedClip>();
        clip->templateBehaviour.name = name;
        // Clips last one second, so a covers 0 to 1 and b starts at 2. After the first frame only
        // a is active, which gives a@1 and b@0.
        track->AddClip(clip, name[0] == 'a' ? 0.0 : 2.0);
    }
    director->Play(timeline);
    RunFrame();
    EXPECT_EQ(*seen, (std::vector<std::string>{"a@1", "b@0"}));
    EXPECT_TRUE(emptySeen->empty());
}

}  // namespace
