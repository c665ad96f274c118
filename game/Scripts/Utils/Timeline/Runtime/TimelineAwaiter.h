#pragma once

#include <coroutine>
#include <functional>

#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/base/Event.h"
#include "engine/scene/Ref.h"

namespace Utils::Timeline {

// Lets a coroutine await a director directly (`co_await PlayableAsyncExtensions::GetAwaiter(d)`):
// finished at once when the director is not playing, else resumed by the director's Stopped event.
// One awaiter serves one await and holds at most one handler.
class TimelineAwaiter {
public:
    explicit TimelineAwaiter(engine::PlayableDirector* playableDirector)
        : _playableDirector(playableDirector) {}

    bool IsCompleted() const;
    void OnCompleted(std::function<void()> continuation);
    void UnsafeOnCompleted(std::function<void()> continuation) { OnCompleted(std::move(continuation)); }
    // Removes the handler from the director and forgets both; never fails.
    void GetResult();

    // C++ awaiter protocol over the operations above.
    bool await_ready() const { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> handle) {
        OnCompleted([handle] { handle.resume(); });
    }
    void await_resume() { GetResult(); }

private:
    engine::Ref<engine::PlayableDirector> _playableDirector;
    engine::Event<engine::PlayableDirector*>::Handler _continuationAction;
};

}  // namespace Utils::Timeline
