/*
 * Chooses how a wait on a director is served. Both task forms first settle what can be answered at
 * once, in an order they share, and only then take a pooled source and wrap it in a task. The
 * awaiter form skips that step and leaves the done test to the awaiter itself.
 */
#include "game/Scripts/Utils/Timeline/Runtime/PlayableAsyncExtensions.h"

#include "engine/anim/timeline/PlayState.h"
#include "engine/async/Tasks.h"
#include "game/Scripts/Utils/Timeline/Runtime/Error.h"
#include "game/Scripts/Utils/Timeline/Runtime/TimelineConfiguredSource.h"
#include "game/Scripts/Utils/Timeline/Runtime/TimelineWithCancellationSource.h"

namespace Utils::Timeline {

namespace {

// The answers shared by both task forms before any source is taken.
bool TryFinishEarly(engine::PlayableDirector* playableDirector, const engine::CancellationToken& token,
                    engine::Task<>& early) {
    // The null test comes first because IsDone below takes a reference to the director.
    if (playableDirector == nullptr) {
        Error::ThrowArgumentNullExceptionCore("playableDirector");
    }
    // Cancellation is tested before the done state, so a cancelled token with a director that is
    // already stopped gives a cancelled task, not a completed one.
    if (token.IsCancellationRequested()) {
        early = engine::Task<>::FromCanceled();
        return true;
    }
    if (PlayableAsyncExtensions::IsDone(*playableDirector)) {
        early = engine::Task<>::CompletedTask();
        return true;
    }
    return false;
}

}  // namespace

bool PlayableAsyncExtensions::IsDone(const engine::PlayableDirector& playableDirector) {
    // Paused counts as done here. WithCancellation on a paused director therefore completes at
    // once, while a pause that comes after its source is taken does not end the wait.
    return playableDirector.State() != engine::PlayState::Playing;
}

TimelineAwaiter PlayableAsyncExtensions::GetAwaiter(engine::PlayableDirector* playableDirector) {
    if (playableDirector == nullptr) {
        Error::ThrowArgumentNullExceptionCore("playableDirector");
    }
    return TimelineAwaiter(playableDirector);
}

engine::Task<> PlayableAsyncExtensions::WithCancellation(engine::PlayableDirector* playableDirector,
                                                         engine::CancellationToken cancellationToken) {
    engine::Task<> early;
    if (TryFinishEarly(playableDirector, cancellationToken, early)) {
        return early;
    }
    // Create fills in the version of this use of the source; the task carries it so that its calls
    // can be matched to this use after the object is pooled again.
    std::uint16_t token = 0;
    auto* source =
        TimelineWithCancellationSource::Create(playableDirector, std::move(cancellationToken), token);
    return engine::Tasks::FromSource<void>(*source, token);
}

engine::Task<> PlayableAsyncExtensions::ToTask(engine::PlayableDirector* playableDirector,
                                               engine::IProgress<float>* progress, engine::LoopTiming timing,
                                               engine::CancellationToken cancellationToken) {
    engine::Task<> early;
    if (TryFinishEarly(playableDirector, cancellationToken, early)) {
        return early;
    }
    std::uint16_t token = 0;
    // The progress object is kept as a plain pointer, so it must live until the task ends. A wait
    // settled early above reports no progress at all.
    auto* source = TimelineConfiguredSource::Create(playableDirector, progress, timing,
                                                    std::move(cancellationToken), token);
    return engine::Tasks::FromSource<void>(*source, token);
}

}  // namespace Utils::Timeline
