#pragma once

#include "game/HttpPlugin/Runtime/Policies/BaseRepeater.h"

namespace Http {

// Pauses of BaseDelay times the retry number (1000, 2000, ...), capped by MaxDelay when it is 1 or
// more; MaxAttempts (3) counts every send, 0 or less retries until cancelled.
template <class T>
class IncrementalRepeater : public BaseRepeater<T> {
public:
    using BaseRepeater<T>::BaseRepeater;

    int BaseDelay = 1000;
    int MaxDelay = 0;
    int MaxAttempts = 3;

protected:
    int GetNextDelayTime() override {
        ++attempt;
        if (MaxAttempts >= 1 && attempt >= MaxAttempts) {
            return -1;
        }
        // Wide arithmetic, clamped: a long run of retries never overflows into a negative pause.
        long long delay = static_cast<long long>(BaseDelay) * attempt;
        if (MaxDelay >= 1 && delay > MaxDelay) {
            delay = MaxDelay;
        }
        return delay > 0x7fffffffLL ? 0x7fffffff : static_cast<int>(delay);
    }
    void Reset() override { attempt = 0; }

private:
    int attempt = 0;
};

}  // namespace Http
