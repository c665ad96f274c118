/*
 * Serves a task by polling the director from a loop step. Create arms a pooled source and
 * registers MoveNext, which runs until it sees cancellation or a director that no longer plays,
 * then sets the outcome in the core. The source goes back to the pool when the holder of the
 * current token reads the result, so a result that is never read keeps its source out of the pool.
 */
#include "game/Scripts/Utils/Timeline/Runtime/TimelineConfiguredSource.h"

#include "engine/anim/timeline/PlayState.h"
#include "engine/async/LoopSteps.h"
#include "engine/async/TaskPool.h"

namespace Utils::Timeline {

namespace {

engine::TaskPool<TimelineConfiguredSource>& Pool() {
    static auto* pool = new engine::TaskPool<TimelineConfiguredSource>("TimelineConfiguredSource");
    return *pool;
}

}  // namespace

std::size_t TimelineConfiguredSource::PoolSize() {
    return Pool().Size();
}

TimelineConfiguredSource* TimelineConfiguredSource::Create(engine::PlayableDirector* playableDirector,
                                                           engine::IProgress<float>* progress,
                                                           engine::LoopTiming timing,
                                                           engine::CancellationToken cancellationToken,
                                                           std::uint16_t& token) {
    TimelineConfiguredSource* source = nullptr;
    if (!Pool().TryPop(source)) {
        source = new TimelineConfiguredSource();
    }
    source->_playableDirector = playableDirector;
    source->progress = progress;
    source->cancellationToken = std::move(cancellationToken);
    engine::LoopSteps::Add(timing, [source] { return source->MoveNext(); });
    token = source->core.Version();
    return source;
}

bool TimelineConfiguredSource::MoveNext() {
    // Cancellation is looked at first, so it wins over a director that finished before the same
    // pass, and that pass reports no progress.
    if (cancellationToken.IsCancellationRequested()) {
        core.TrySetCanceled();
        return false;
    }
    // A destroyed director has stopped for good.
    if (!_playableDirector) {
        core.TrySetResult();
        return false;
    }
    if (progress != nullptr) {
        const double duration = _playableDirector->Duration();
        // At 1.5 seconds of a 6 second timeline this reports 0.25. The report precedes the state
        // test, so the pass that finds the director stopped or paused still reports its time.
        progress->Report(static_cast<float>(_playableDirector->GetTime() / duration));
    }
    if (_playableDirector->State() == engine::PlayState::Playing) {
        return true;
    }
    // No field is touched after the outcome is set, so a reader resumed inside this call may
    // return the source to the pool.
    core.TrySetResult();
    return false;
}

void TimelineConfiguredSource::GetResult(std::uint16_t token) {
    if (token != core.Version()) {
        core.GetResult(token);  // refused: a stale reader must not return a source someone else holds
        return;
    }
    try {
        core.GetResult(token);
    } catch (...) {
        // A result that throws must still give the source back before the exception goes on to the
        // reader.
        TryReturn();
        throw;
    }
    TryReturn();
}

void TimelineConfiguredSource::TryReturn() {
    core.Reset();
    _playableDirector = nullptr;
    progress = nullptr;
    cancellationToken = {};
    // The push comes last, once the fields are cleared, because from then on Create can hand this
    // object to another caller.
    Pool().Push(this);
}

}  // namespace Utils::Timeline
