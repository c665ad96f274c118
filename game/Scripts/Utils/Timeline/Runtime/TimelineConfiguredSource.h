#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/CompletionCore.h"
#include "engine/async/ICompletionSource.h"
#include "engine/async/LoopTiming.h"
#include "engine/async/Progress.h"
#include "engine/scene/Ref.h"

namespace Utils::Timeline {

// Pooled completion source of PlayableAsyncExtensions::ToTask: polled once per pass of its loop
// timing, it reports progress (time / duration) and completes at the first pass in which the
// director is not playing (paused or stopped). Reading the result returns it to its pool.
class TimelineConfiguredSource final : public engine::ICompletionSource<void> {
public:
    TimelineConfiguredSource* nextNode = nullptr;

    static TimelineConfiguredSource* Create(engine::PlayableDirector* playableDirector,
                                            engine::IProgress<float>* progress, engine::LoopTiming timing,
                                            engine::CancellationToken cancellationToken,
                                            std::uint16_t& token);
    static std::size_t PoolSize();

    engine::TaskStatus GetStatus(std::uint16_t token) override { return core.GetStatus(token); }
    engine::TaskStatus UnsafeGetStatus() override { return core.UnsafeGetStatus(); }
    void OnCompleted(void (*continuation)(void*), void* state, std::uint16_t token) override {
        core.OnCompleted(continuation, state, token);
    }
    void GetResult(std::uint16_t token) override;

private:
    TimelineConfiguredSource() = default;

    bool MoveNext();
    void TryReturn();

    engine::Ref<engine::PlayableDirector> _playableDirector;
    engine::IProgress<float>* progress = nullptr;
    engine::CancellationToken cancellationToken;
    engine::CompletionCore<void> core;
};

}  // namespace Utils::Timeline
