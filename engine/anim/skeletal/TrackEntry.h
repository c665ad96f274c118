#pragma once

#include <limits>

#include "engine/anim/skeletal/Animation.h"
#include "engine/base/Event.h"

namespace engine::skeletal {

class AnimationState;

// One animation playing (or queued) on a track of an AnimationState, with its timing. Entries are
// owned by their state; a pointer stays valid until the entry's Disposed event and through the
// rest of that frame (the state frees disposed entries at its next Update).
class TrackEntry {
public:
    const Animation* GetAnimation() const noexcept { return _animation; }
    int TrackIndex() const noexcept { return _trackIndex; }
    TrackEntry* Next() const noexcept { return _next; }
    TrackEntry* MixingFrom() const noexcept { return _mixingFrom; }

    bool Loop() const noexcept { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool HoldPrevious() const noexcept { return _holdPrevious; }
    void SetHoldPrevious(bool hold) { _holdPrevious = hold; }
    // Seconds still to wait before the entry starts (for a queued entry: measured on the track
    // time of the entry before it).
    float Delay() const noexcept { return _delay; }
    void SetDelay(float delay) { _delay = delay; }
    // Seconds the entry has played, scaled by its time scale.
    float TrackTime() const noexcept { return _trackTime; }
    void SetTrackTime(float time) { _trackTime = time; }
    float TrackEnd() const noexcept { return _trackEnd; }
    void SetTrackEnd(float end) { _trackEnd = end; }
    float TimeScale() const noexcept { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale; }
    float Alpha() const noexcept { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    float MixDuration() const noexcept { return _mixDuration; }
    void SetMixDuration(float duration) { _mixDuration = duration; }
    float MixTime() const noexcept { return _mixTime; }

    float AnimationStart() const noexcept { return 0.0f; }
    float AnimationEnd() const noexcept { return _animation != nullptr ? _animation->Duration() : 0.0f; }
    // The time within the animation: wrapped for a loop, held at the end otherwise.
    float AnimationTime() const;
    // True once the animation has played through at least once.
    bool IsComplete() const noexcept { return _trackTime >= AnimationEnd(); }

    Event<TrackEntry*> Start;
    Event<TrackEntry*> Interrupt;
    Event<TrackEntry*> End;
    Event<TrackEntry*> Disposed;
    Event<TrackEntry*> Complete;
    Event<TrackEntry*, const EventData&> EventRaised;

private:
    friend class AnimationState;

    const Animation* _animation = nullptr;
    int _trackIndex = 0;
    TrackEntry* _next = nullptr;
    TrackEntry* _mixingFrom = nullptr;
    bool _loop = false;
    bool _holdPrevious = false;
    bool _started = false;
    bool _disposed = false;
    float _delay = 0.0f;
    float _trackTime = 0.0f;
    float _trackLast = -1.0f;
    float _trackEnd = std::numeric_limits<float>::max();
    float _timeScale = 1.0f;
    float _alpha = 1.0f;
    float _mixDuration = 0.0f;
    float _mixTime = 0.0f;
};

}  // namespace engine::skeletal
