#include "engine/base/Stopwatch.h"

#include <chrono>

namespace engine {

std::int64_t Stopwatch::GetTimestamp() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(now)
        .count();
}

Stopwatch Stopwatch::StartNew() {
    Stopwatch watch;
    watch.Start();
    return watch;
}

void Stopwatch::Start() {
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
