#pragma once

#include <functional>
#include <utility>

#include "engine/async/TimeClock.h"

namespace engine {

// What a routine can wait for (`co_await WaitForSeconds(0.5f);`). Every wait but the physics-step
// and end-of-frame ones is checked after the per-frame updates, from the frame after it began.

// Seconds on a clock (scaled game time unless told): time scale 0 holds a scaled wait.
struct WaitForSeconds {
    explicit WaitForSeconds(float s, TimeClock c = TimeClock::Scaled) : seconds(s), clock(c) {}
    float seconds;
    TimeClock clock;
};
// Seconds of wall-clock time, whatever the time scale.
struct WaitForSecondsRealtime : WaitForSeconds {
    explicit WaitForSecondsRealtime(float s) : WaitForSeconds(s, TimeClock::Realtime) {}
};
// The next frame, after its per-frame updates.
struct WaitForNextFrame {};
// The end of the next physics step (after its contact events). One object can be reused.
struct WaitForFixedUpdate {};
// The end of the current frame (after destruction), or of the next one when already there.
struct WaitForEndOfFrame {};
// Until the predicate holds (WaitUntil) or stops holding (WaitWhile), checked once a frame.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

// Something a routine waits on that answers for itself once a frame: a loading operation, a
// download, a future. The routine keeps waiting while KeepWaiting answers true; the awaited object
// must outlive the wait (await a shared_ptr to hand it over).
class IYieldInstruction {
public:
    virtual ~IYieldInstruction() = default;
    virtual bool KeepWaiting() = 0;
};

}  // namespace engine
