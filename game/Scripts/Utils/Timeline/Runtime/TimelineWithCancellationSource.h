#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/CompletionCore.h"
#include "engine/async/ICompletionSource.h"
#include "engine/base/Event.h"
#include "engine/scene/Ref.h"

namespace Utils::Timeline {

// Pooled completion source of PlayableAsyncExtensions::WithCancellation: completes on the director's
// Stopped event, or as cancelled at the first per-frame pass after its token is cancelled. The
// stopped-event handler is made once per source object and reused on every take from the pool.
class TimelineWithCancellationSource final : public engine::ICompletionSource<void> {
public:
    TimelineWithCancellationSource* nextNode = nullptr;

    // Takes an idle source (or makes one), arms it and registers its loop step and handler.
    static TimelineWithCancellationSource* Create(engine::PlayableDirector* playableDirector,
                                                  engine::CancellationToken cancellationToken,
                                                  std::uint16_t& token);
    // Idle sources in the pool.
    static std::size_t PoolSize();

    engine::TaskStatus GetStatus(std::uint16_t token) override { return core.GetStatus(token); }
    engine::TaskStatus UnsafeGetStatus() override { return core.UnsafeGetStatus(); }
    void OnCompleted(void (*continuation)(void*), void* state, std::uint16_t token) override {
        core.OnCompleted(continuation, state, token);
    }
    void GetResult(std::uint16_t token) override { core.GetResult(token); }

private:
    TimelineWithCancellationSource();

    void Continuation(engine::PlayableDirector* director);
    bool MoveNext();
    void DetachFromDirector();
    void TryReturn();

    engine::Event<engine::PlayableDirector*>::Handler continuationAction;
    engine::Ref<engine::PlayableDirector> _playableDirector;
    engine::CancellationToken cancellationToken;
    bool completed = false;
    bool attached = false;
    engine::CompletionCore<void> core;
};

}  // namespace Utils::Timeline
