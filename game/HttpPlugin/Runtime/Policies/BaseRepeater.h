#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/async/Tasks.h"
#include "engine/async/TimeClock.h"
#include "engine/base/Log.h"
#include "game/HttpPlugin/Runtime/Abstractions/IHttpPolicy.h"

namespace Http {

// Sends the wrapped operation again while it answers 400 or above and GetNextDelayTime gives a
// pause (milliseconds of real time); a negative pause ends with that last error response. Failures
// (cancellation included) are never retried, nor codes below 400 (a transport failure's 0).
// Repeaters are shared objects (the Add... extensions make them): a send keeps its repeater alive.
template <class T>
class BaseRepeater : public IHttpPolicy<T>, public std::enable_shared_from_this<BaseRepeater<T>> {
public:
    explicit BaseRepeater(std::shared_ptr<IHttpOperation<T>> wrapped) : operation(std::move(wrapped)) {}

    engine::Task<std::shared_ptr<T>> SendAsync(engine::CancellationToken cancellationToken) override {
        return Run(this->shared_from_this(), std::move(cancellationToken));
    }

protected:
    virtual int GetNextDelayTime() = 0;
    virtual void Reset() = 0;

    std::shared_ptr<IHttpOperation<T>> operation;

private:
    static engine::Task<std::shared_ptr<T>> Run(std::shared_ptr<BaseRepeater> self,
                                                engine::CancellationToken cancellationToken) {
        self->Reset();
        while (true) {
            std::shared_ptr<T> response = co_await self->operation->SendAsync(cancellationToken);
            if (response == nullptr || response->ResponseCode() < 400) {
                co_return response;
            }
            const int delay = self->GetNextDelayTime();
            if (delay < 0) {
                co_return response;
            }
            engine::Log::Info("[BaseRepeater] Retry to perform operation in " + std::to_string(delay) +
                              " milliseconds.");
            co_await engine::Tasks::Delay(delay, cancellationToken, engine::TimeClock::Realtime);
        }
    }
};

}  // namespace Http
