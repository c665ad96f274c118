/*
 * Connects one await to the director's Stopped event: the done test decides whether to suspend,
 * OnCompleted registers the continuation, and GetResult undoes the registration on resume.
 */
#include "game/Scripts/Utils/Timeline/Runtime/TimelineAwaiter.h"

#include "engine/anim/timeline/PlayState.h"
#include "game/Scripts/Utils/Timeline/Runtime/Error.h"

namespace Utils::Timeline {

bool TimelineAwaiter::IsCompleted() const {
    return !_playableDirector || _playableDirector->State() != engine::PlayState::Playing;
}

void TimelineAwaiter::OnCompleted(std::function<void()> continuation) {
    // A second handler would overwrite the only copy GetResult can use to remove the first one.
    if (_continuationAction) {
        Error::ThrowInvalidOperationExceptionCore("continuation is already registered.");
    }
    engine::Event<engine::PlayableDirector*>::Handler handler =
        [continuation = std::move(continuation)](engine::PlayableDirector*) { continuation(); };
    // Keep the copy the event returns: that is the one its Remove recognises.
    _continuationAction =
        _playableDirector ? _playableDirector->Stopped.Add(std::move(handler)) : std::move(handler);
}

void TimelineAwaiter::GetResult() {
    if (_continuationAction) {
        // The handler must come off before the director reference is cleared, since removal goes
        // through it. Afterwards IsCompleted returns true.
        if (_playableDirector) {
            _playableDirector->Stopped.Remove(_continuationAction);
        }
        _continuationAction = nullptr;
    }
    _playableDirector = nullptr;
}

}  // namespace Utils::Timeline
