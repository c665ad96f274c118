/*
 * Adds up run time over Start/Stop pairs: closed intervals go into _accumulated, and an open one
 * is measured from _startedAt on demand, so reading does not stop the watch.
 */
#include "engine/base/Stopwatch.h"

#include "engine/base/DeviceClock.h"

namespace engine {

std::int64_t Stopwatch::GetTimestamp() {
    return DeviceClock::MonotonicTicks();
}

Stopwatch Stopwatch::StartNew() {
    Stopwatch watch;
    watch.Start();
    return watch;
}

void Stopwatch::Start() {
    // A second Start is ignored; a new _startedAt would lose the open interval.
    if (!_running) {
        _startedAt = GetTimestamp();
        _running = true;
    }
}

void Stopwatch::Stop() {
    if (_running) {
        _accumulated += GetTimestamp() - _startedAt;
        _running = false;
    }
}

void Stopwatch::Reset() {
    _accumulated = 0;
    _running = false;
}

void Stopwatch::Restart() {
    _accumulated = 0;
    _startedAt = GetTimestamp();
    _running = true;
}

std::int64_t Stopwatch::ElapsedTicks() const {
    return _running ? _accumulated + (GetTimestamp() - _startedAt) : _accumulated;
}

}  // namespace engine
