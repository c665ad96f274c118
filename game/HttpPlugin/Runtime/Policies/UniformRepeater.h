#pragma once

#include "game/HttpPlugin/Runtime/Policies/BaseRepeater.h"

namespace Http {

// The same pause (Delay, 1000 ms) before every retry; MaxAttempts (2) counts every send, the first
// included; 0 or less retries until cancelled.
template <class T>
class UniformRepeater : public BaseRepeater<T> {
public:
    using BaseRepeater<T>::BaseRepeater;

    int Delay = 1000;
    int MaxAttempts = 2;

protected:
    int GetNextDelayTime() override {
        if (MaxAttempts <= 0) {
            return Delay;
        }
        ++attempt;
        return attempt >= MaxAttempts ? -1 : Delay;
    }
    void Reset() override { attempt = 0; }

private:
    int attempt = 0;
};

}  // namespace Http
