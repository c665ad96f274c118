#pragma once

#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/LoopTiming.h"
#include "engine/async/Progress.h"
#include "engine/async/Task.h"
#include "game/Scripts/Utils/Timeline/Runtime/TimelineAwaiter.h"

namespace Utils::Timeline {

// Makes a director's playback awaitable: a done test, an awaiter for the director itself, a task
// that ends on the Stopped event and can be cancelled, and a polled task with progress that ends
// as soon as the director is not playing (paused as well as stopped). Main thread only.
class PlayableAsyncExtensions {
public:
    static bool IsDone(const engine::PlayableDirector& playableDirector);

    static TimelineAwaiter GetAwaiter(engine::PlayableDirector* playableDirector);

    static engine::Task<> WithCancellation(engine::PlayableDirector* playableDirector,
                                           engine::CancellationToken cancellationToken);

    static engine::Task<> ToTask(engine::PlayableDirector* playableDirector,
                                 engine::IProgress<float>* progress = nullptr,
                                 engine::LoopTiming timing = engine::LoopTiming::Update,
                                 engine::CancellationToken cancellationToken = {});
};

}  // namespace Utils::Timeline
