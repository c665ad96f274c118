/*
 * Joins two signals into one task outcome: the director's Stopped event and a per-frame step that
 * watches the token. Whichever comes first sets completed and the core's outcome. After a stop the
 * source stays out of the pool until the next step sees the flag and returns it; after a
 * cancellation the step does so in the same pass. Reading the result does not return the source.
 */
#include "game/Scripts/Utils/Timeline/Runtime/TimelineWithCancellationSource.h"

#include "engine/async/LoopSteps.h"
#include "engine/async/TaskPool.h"

namespace Utils::Timeline {

namespace {

// Never destroyed: sources may still be out of the pool when the process ends.
engine::TaskPool<TimelineWithCancellationSource>& Pool() {
    static auto* pool =
        new engine::TaskPool<TimelineWithCancellationSource>("TimelineWithCancellationSource");
    return *pool;
}

}  // namespace

TimelineWithCancellationSource::TimelineWithCancellationSource()
    : continuationAction(this, &TimelineWithCancellationSource::Continuation) {}

std::size_t TimelineWithCancellationSource::PoolSize() {
    return Pool().Size();
}

TimelineWithCancellationSource* TimelineWithCancellationSource::Create(
    engine::PlayableDirector* playableDirector, engine::CancellationToken cancellationToken,
    std::uint16_t& token) {
    TimelineWithCancellationSource* source = nullptr;
    if (!Pool().TryPop(source)) {
        source = new TimelineWithCancellationSource();
    }
    source->_playableDirector = playableDirector;
    source->cancellationToken = std::move(cancellationToken);
    source->completed = false;
    engine::LoopSteps::Add(engine::LoopTiming::Update, [source] { return source->MoveNext(); });
    playableDirector->Stopped.Add(source->continuationAction);
    // Records that a handler is registered, so that DetachFromDirector removes it once for this
    // use.
    source->attached = true;
    token = source->core.Version();
    return source;
}

void TimelineWithCancellationSource::Continuation(engine::PlayableDirector* /*director*/) {
    // Detaching comes before the outcome is set: an awaiter resumed by it may play the director
    // again, and that run's stop must not reach this source.
    DetachFromDirector();
    if (completed) {
        TryReturn();
        return;
    }
    completed = true;
    // A stop that arrives after the token was cancelled but before the next step still ends as
    // cancelled.
    if (cancellationToken.IsCancellationRequested()) {
        core.TrySetCanceled();
    } else {
        core.TrySetResult();
    }
}

bool TimelineWithCancellationSource::MoveNext() {
    if (completed) {
        // Returning false ends the loop step in the same pass that pools the source, so no old
        // step stays behind when Create arms it again.
        TryReturn();
        return false;
    }
    if (cancellationToken.IsCancellationRequested()) {
        completed = true;
        // A director that never stops would otherwise keep the handler and the source forever.
        DetachFromDirector();
        core.TrySetCanceled();
        TryReturn();
        return false;
    }
    return true;
}

void TimelineWithCancellationSource::DetachFromDirector() {
    // The reference is tested because the director may be gone by now; the flag is cleared either
    // way, which makes a repeated call do nothing.
    if (attached && _playableDirector) {
        _playableDirector->Stopped.Remove(continuationAction);
    }
    attached = false;
}

void TimelineWithCancellationSource::TryReturn() {
    core.Reset();
    _playableDirector = nullptr;
    cancellationToken = {};
    completed = false;
    Pool().Push(this);
}

}  // namespace Utils::Timeline
